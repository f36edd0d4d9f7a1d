import { idleSlot } from '../idle/idleQueue.js'
import { forgetWarmConversion } from '../mathjax/setupMathJax.js'
import { postProcessSvg } from './svgPostProcess.js'

// Between them these take the typesetter through what the editor's formulas
// use: fractions, roots, scripts, big operators, delimiters, matrices and
// cases, aligned rows, extensible arrows and chemistry, text, accents.
export const WARM_FORMULAS = [
  'y = \\frac{a + \\sqrt[3]{t}}{b_1^2} \\pm \\sum_{k=1}^{n} \\int_0^1 f(x)\\,dx',
  '\\left( \\begin{bmatrix} 1 & 0 \\\\ 0 & 1 \\end{bmatrix} \\right) \\begin{vmatrix} p & q \\\\ r & s \\end{vmatrix}',
  'f(x) = \\begin{cases} x, & x \\ge 0 \\\\ -x, & x < 0 \\end{cases}',
  '\\begin{aligned} a &= b + c \\\\ &\\le \\lim_{n \\to \\infty} \\overline{z_n} \\end{aligned}',
  '\\mathrm{Fe} + \\mathrm{CuSO_4} \\xrightarrow[\\Delta]{\\text{加热}} \\ce{FeSO4 + Cu} \\xleftarrow{k}',
  '\\vec{v} \\cdot \\hat{u} = |\\mathbf{v}| \\cos\\theta \\quad \\text{其中} \\ \\alpha, \\beta \\in \\mathbb{R}',
]

// The first export of a process runs the typesetter's code cold and builds
// its tables on first use, several times slower than the next one. While
// the page waits for the user, the export's pure steps run over the formulas
// above, one per idle slice so that typing stays smooth and what a click
// opens is drawn first; the results are dropped. Resolves when done.
export function warmExport(schedule = idleSlot) {
  return new Promise((resolve) => {
    let next = 0
    const step = () => {
      if (next === WARM_FORMULAS.length) return resolve()
      postProcessSvg(globalThis.MathJax.tex2svg(WARM_FORMULAS[next++]))
      forgetWarmConversion()
      schedule(step)
    }
    schedule(step)
  })
}
