import { integralMacros } from './integralMacros.js'

let output = null

// The export typesets in memory through this one document; the page's own
// document is never touched. Each module is fetched on demand and in turn,
// so the page bundle stays free of the (large) typesetting library.
export async function setupMathJax() {
  const { mathjax } = await import('mathjax-full/js/mathjax.js')
  const { TeX } = await import('mathjax-full/js/input/tex.js')
  const { SVG } = await import('mathjax-full/js/output/svg.js')
  const { liteAdaptor } = await import('mathjax-full/js/adaptors/liteAdaptor.js')
  const { RegisterHTMLHandler } = await import('mathjax-full/js/handlers/html.js')
  const { AllPackages } = await import('mathjax-full/js/input/tex/AllPackages.js')

  const adaptor = liteAdaptor()
  RegisterHTMLHandler(adaptor)
  const tex = new TeX({
    packages: AllPackages,
    inlineMath: [
      ['$', '$'],
      ['\\(', '\\)'],
    ],
    displayMath: [
      ['$$', '$$'],
      ['\\[', '\\]'],
    ],
    processEscapes: true,
    processEnvironments: true,
    macros: integralMacros,
  })
  output = new SVG({ fontCache: 'local' })
  const document = mathjax.document('', { InputJax: tex, OutputJax: output })

  globalThis.MathJax = {
    tex2svg: (latex) => adaptor.outerHTML(document.convert(latex, { display: true })),
  }
}

// Glyph ids carry a count of conversions (MJX-1-…, MJX-2-…). After a
// conversion made only to warm the typesetter, the next export numbers its
// glyphs as if that had never run.
export function forgetWarmConversion() {
  output.fontCache.nextID = 0
}
