// Checks that a formula text is sound for both engines the page feeds it to:
// MathJax, which typesets the export, and MathLive, which draws the editor and
// the previews. Built for data-file tests that check a thousand or more
// formulas, so the MathJax document is made once and reused. A formula costs
// about 4 ms (most of it MathJax's TeX parse): give a test that checks a whole
// file a timeout of its own.
//
//   import { mathjaxProblems, mathliveProblems, formulaProblems, findProblems }
//     from './typesetCheck.js'
//
// Each *Problems function takes one formula text and returns an array of short
// problem texts, empty when the formula is clean. findProblems takes a list and
// returns only the failing ones as { latex, problems }, so a test can end in
// `expect(findProblems(all)).toEqual([])` and name every bad formula at once.

import { mathjax } from 'mathjax-full/js/mathjax.js'
import { TeX } from 'mathjax-full/js/input/tex.js'
import { SVG } from 'mathjax-full/js/output/svg.js'
import { liteAdaptor } from 'mathjax-full/js/adaptors/liteAdaptor.js'
import { RegisterHTMLHandler } from 'mathjax-full/js/handlers/html.js'
import { AllPackages } from 'mathjax-full/js/input/tex/AllPackages.js'
import { convertLatexToMarkup, validateLatex } from 'mathlive'

// The editor's empty slot: MathJax does not know it, and noundefined then draws
// its name in red. That is expected in templates and nothing else is.
const ALLOWED_UNDEFINED = new Set(['\\placeholder'])

// The same set-up as the page's setupMathJax, so a formula that passes here
// typesets the same way in the export.
const adaptor = liteAdaptor()
RegisterHTMLHandler(adaptor)
const tex = new TeX({
  packages: AllPackages,
  inlineMath: [['$', '$'], ['\\(', '\\)']],
  displayMath: [['$$', '$$'], ['\\[', '\\]']],
  processEscapes: true,
  processEnvironments: true,
})
const svg = new SVG({ fontCache: 'local' })
const doc = mathjax.document('', { InputJax: tex, OutputJax: svg })

// Converts like doc.convert, but keeps the math item: the internal MathML tree
// still says which text came from noundefined, which the SVG glyphs no longer do.
function typeset(latex) {
  const item = new doc.options.MathItem(latex, tex, true)
  item.start.node = adaptor.body(doc.document)
  item.setMetrics(16, 8, 80 * 8, 1000000, 1)
  item.convert(doc)
  return item
}

function textOf(node) {
  return node.childNodes.map((child) => (child.isToken || child.isKind('text') ? child.getText() : textOf(child))).join('')
}

/**
 * Problems MathJax finds in one formula, typeset in display style as the
 * export does: every error node (with noerrors, the error's message) and every
 * undefined macro other than \placeholder. A throw from the library is a
 * problem too, reported rather than raised.
 * @param {string} latex
 * @returns {string[]}
 */
export function mathjaxProblems(latex) {
  let item
  try {
    item = typeset(latex)
  } catch (error) {
    return [`MathJax threw: ${error.message}`]
  }
  const problems = []
  item.root.walkTree((node) => {
    if (node.isKind('merror')) {
      problems.push(`MathJax error: ${node.attributes.get('data-mjx-error') || textOf(node)}`)
    } else if (node.isKind('mtext') && node.attributes.get('mathcolor') === 'red') {
      const name = textOf(node)
      if (name.startsWith('\\') && !ALLOWED_UNDEFINED.has(name)) problems.push(`MathJax undefined macro: ${name}`)
    }
  })
  return problems
}

/**
 * Problems MathLive finds in one formula: the syntax errors of its validator
 * (unknown commands and environments, among others) and every part that its
 * static converter, as the previews call it, marks as an error (ML__error).
 * @param {string} latex
 * @returns {string[]}
 */
export function mathliveProblems(latex) {
  const problems = validateLatex(latex).map((e) => `MathLive ${e.code}${e.arg ? `: ${e.arg}` : ''}`)
  let markup
  try {
    markup = convertLatexToMarkup(latex)
  } catch (error) {
    return [...problems, `MathLive threw: ${error.message}`]
  }
  for (const match of markup.matchAll(/class="[^"]*\bML__error\b[^"]*">([^<]*)/g)) {
    problems.push(`MathLive marks an error: ${match[1]}`)
  }
  return problems
}

/**
 * Both engines' problems for one formula.
 * @param {string} latex
 * @returns {string[]}
 */
export function formulaProblems(latex) {
  return [...mathjaxProblems(latex), ...mathliveProblems(latex)]
}

/**
 * The failing formulas of a list, each with its problems, in list order.
 * @param {string[]} formulas
 * @returns {{ latex: string, problems: string[] }[]}
 */
export function findProblems(formulas) {
  return formulas
    .map((latex) => ({ latex, problems: formulaProblems(latex) }))
    .filter((entry) => entry.problems.length)
}
