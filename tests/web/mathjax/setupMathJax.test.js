import { beforeAll, describe, expect, test } from 'vitest'
import { setupMathJax } from '../../../web/src/mathjax/setupMathJax.js'

beforeAll(async () => {
  globalThis.MathJax = { tex2chtml: () => '', version: 'older' }
  await setupMathJax()
})

describe('setupMathJax', () => {
  test('replaces the global with one holding tex2svg alone', () => {
    expect(Object.keys(globalThis.MathJax)).toEqual(['tex2svg'])
  })

  test('tex2svg gives the display container around one self-contained svg', () => {
    const out = globalThis.MathJax.tex2svg('\\frac{a}{b}')
    expect(out).toMatch(/^<mjx-container class="MathJax" jax="SVG" display="true"><svg /)
    const tag = out.match(/<svg[^>]*>/)[0]
    expect(tag).toContain('xmlns="http://www.w3.org/2000/svg"')
    expect(tag).toContain('xmlns:xlink="http://www.w3.org/1999/xlink"')
    expect(tag).toMatch(/width="[\d.]+ex" height="[\d.]+ex"/)
    expect(tag).toMatch(/viewBox="0 -[\d.]+ [\d.]+ [\d.]+"/)
    expect(tag).toMatch(/style="vertical-align: [-\d.]+ex;"/)
    // Every glyph the formula uses is defined in its own defs (font cache "local").
    const defined = new Set([...out.matchAll(/<path id="([^"]+)"/g)].map((m) => m[1]))
    const used = [...out.matchAll(/xlink:href="#([^"]+)"/g)].map((m) => m[1])
    expect(used.length).toBeGreaterThan(0)
    expect(used.every((id) => defined.has(id))).toBe(true)
    expect(out).toContain(
      '<g stroke="currentColor" fill="currentColor" stroke-width="0" transform="scale(1,-1)"><g data-mml-node="math">',
    )
  })

  test.each([
    { name: 'an empty template slot', formula: '\\frac{\\placeholder{}}{2}', shows: 'fill="red"' },
    { name: 'an unbalanced brace', formula: '\\frac{a', shows: 'data-mml-node="merror"' },
    {
      name: 'an environment',
      formula: '\\begin{cases} -x, & x<0 \\\\ x, & x\\geq0 \\end{cases}',
      shows: 'data-mml-node="mtable"',
    },
    { name: 'a chemical equation', formula: '\\ce{2H2 + O2 -> 2H2O}', shows: 'data-mml-node="math"' },
  ])('$name converts without an exception', ({ formula, shows }) => {
    expect(globalThis.MathJax.tex2svg(formula)).toContain(shows)
  })
})
