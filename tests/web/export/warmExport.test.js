// @vitest-environment jsdom
import { beforeEach, describe, expect, test } from 'vitest'
import { WARM_FORMULAS, warmExport } from '../../../web/src/export/warmExport.js'
import { setupMathJax } from '../../../web/src/mathjax/setupMathJax.js'

const FORMULA = '\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix} \\xrightarrow{T} x^2'
const runNow = (step) => step()

beforeEach(async () => {
  await setupMathJax()
})

describe('warmExport', () => {
  test('leaves the next export as it would have been without it', async () => {
    const cold = globalThis.MathJax.tex2svg(FORMULA)
    await setupMathJax()
    await warmExport(runNow)
    expect(globalThis.MathJax.tex2svg(FORMULA)).toBe(cold)
    expect(cold).toContain('id="MJX-1-TEX-')
  })

  test('an export between two slices is numbered as the first', async () => {
    const slices = []
    const done = warmExport((step) => slices.push(step))
    slices.shift()()
    slices.shift()()
    expect(globalThis.MathJax.tex2svg('x')).toContain('id="MJX-1-TEX-')
    while (slices.length) slices.shift()()
    await done
  })

  test('one formula per slice, every one typeset without an error', async () => {
    const typeset = []
    const tex2svg = globalThis.MathJax.tex2svg
    globalThis.MathJax.tex2svg = (latex) => {
      const out = tex2svg(latex)
      typeset.push(out)
      return out
    }
    let slices = 0
    await warmExport((step) => {
      slices++
      step()
    })
    expect(slices).toBe(WARM_FORMULAS.length + 1)
    expect(typeset).toHaveLength(WARM_FORMULAS.length)
    for (const out of typeset) {
      expect(out).not.toContain('merror')
      expect(out).not.toContain('fill="red"')
    }
  })
})
