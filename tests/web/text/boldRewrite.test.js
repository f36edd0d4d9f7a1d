import { describe, expect, test } from 'vitest'
import { boldRewrite } from '../../../web/src/text/boldRewrite.js'

describe('bold rewrite of \\bm{…} to \\mathbf{…}', () => {
  test.each([
    { input: '\\bm{x}', expected: '\\mathbf{x}' },
    { input: '\\bm{\\bm{x}}', expected: '\\mathbf{\\bm{x}}' },
    { input: '\\bm{a_{1}}', expected: '\\mathbf{a_{1}}' },
    { input: '\\bm{x}+\\bm{\\alpha}', expected: '\\mathbf{x}+\\mathbf{\\alpha}' },
    { input: '\\bm x', expected: '\\bm x' },
    { input: '\\bm{}', expected: '\\bm{}' },
    { input: '\\bm{}x}', expected: '\\bm{}x}' },
    { input: '\\bm{x', expected: '\\bm{x' },
    { input: 'a$$\\bm{$1}', expected: 'a$$\\mathbf{$1}' },
    { input: '', expected: '' },
  ])('$input', ({ input, expected }) => {
    expect(boldRewrite(input)).toBe(expected)
  })
})
