import { describe, expect, test } from 'vitest'
import { findProblems, mathjaxProblems, mathliveProblems } from './typesetCheck.js'

describe('mathjaxProblems', () => {
  test.each([
    { input: '\\frac{x}{y}', expected: [] },
    { input: '\\frac{\\placeholder{}}{\\placeholder{}}', expected: [] },
    { input: '\\sqrt[3]{\\placeholder}', expected: [] },
    { input: '\\color{red}{\\text{\\placeholder}}', expected: [] },
    { input: '\\color{red}{\\verb|\\foo|}', expected: [] },
    { input: '\\textcolor{red}{\\verb|\\foo|}+\\bar{x}', expected: [] },
    { input: 'Α+Β', expected: [] },
    { input: '\\ce{2H2 + O2 -> 2H2O}', expected: [] },
    { input: 'a+\\foo{x}', expected: ['MathJax undefined macro: \\foo'] },
    { input: '\\foo+\\bar b+\\baz', expected: ['MathJax undefined macro: \\foo', 'MathJax undefined macro: \\baz'] },
    { input: '\\frac{x', expected: ['MathJax error: Missing close brace'] },
    { input: 'x}', expected: ['MathJax error: Extra close brace or missing open brace'] },
    { input: '\\begin{foo}x\\end{foo}', expected: ["MathJax error: Unknown environment 'foo'"] },
  ])('$input', ({ input, expected }) => {
    expect(mathjaxProblems(input)).toEqual(expected)
  })
})

describe('mathliveProblems', () => {
  test.each([
    { input: '\\frac{\\placeholder{}}{\\placeholder{}}', clean: true },
    { input: '\\oiint_{\\placeholder{}}^{\\placeholder{}}\\placeholder{}', clean: true },
    { input: '\\xrightarrow{\\text{yields}}', clean: true },
    { input: '\\mathfrak{z}', clean: true },
    { input: 'a+\\foo{x}', clean: false },
    { input: '\\begin{foo}x\\end{foo}', clean: false },
  ])('$input', ({ input, clean }) => {
    expect(mathliveProblems(input).length === 0).toBe(clean)
  })

  test('names the unknown command', () => {
    expect(mathliveProblems('a+\\foo{x}')).toContain('MathLive marks an error: \\foo')
  })
})

test('findProblems keeps only the failing formulas, in order', () => {
  const found = findProblems(['x^2', '\\foo', 'y', '\\frac{x'])
  expect(found.map((entry) => entry.latex)).toEqual(['\\foo', '\\frac{x'])
  expect(found.every((entry) => entry.problems.length > 0)).toBe(true)
})
