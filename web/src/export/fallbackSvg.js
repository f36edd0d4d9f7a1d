const SVG_NS = 'http://www.w3.org/2000/svg'
const XHTML_NS = 'http://www.w3.org/1999/xhtml'

// [indent, text] per line; the markup line is filled in per formula.
const LINES = [
  [0, ''],
  [12, `<svg xmlns="${SVG_NS}" width="100%" height="auto" viewBox="0 0 800 200">`],
  [16, '<defs>'],
  [20, '<style>'],
  [24, '.katex-display {'],
  [28, 'font-size: 1.2em;'],
  [28, 'text-align: center;'],
  [28, 'margin: 0;'],
  [28, 'padding: 20px;'],
  [24, '}'],
  [24, '.katex {'],
  [28, "font-family: 'KaTeX_Main', 'Times New Roman', serif;"],
  [28, 'font-size: 1.2em;'],
  [28, 'line-height: 1.2;'],
  [24, '}'],
  [20, '</style>'],
  [16, '</defs>'],
  [16, '<foreignObject width="100%" height="100%" x="0" y="0">'],
  [20, `<div xmlns="${XHTML_NS}" class="katex-display">`],
  [24, null],
  [20, '</div>'],
  [16, '</foreignObject>'],
  [12, '</svg>'],
  [8, ''],
]

// Wraps markup into the fixed SVG that stands in when typesetting fails.
export function wrapFallbackSvg(markup) {
  return LINES.map(([indent, text]) => ' '.repeat(indent) + (text ?? markup)).join('\n')
}

// KaTeX's MathML of the formula, wrapped; throws "KaTeX渲染失败: …" when
// KaTeX itself throws. KaTeX is loaded only here, the one place that needs
// it, so that it stays out of the page's start.
export async function fallbackSvg(latex) {
  const { default: katex } = await import('katex')
  let markup
  try {
    markup = katex.renderToString(latex, { displayMode: true, throwOnError: false, output: 'mathml' })
  } catch (error) {
    console.error('KaTeX渲染失败:', error)
    throw new Error(`KaTeX渲染失败: ${error}`)
  }
  return wrapFallbackSvg(markup)
}
