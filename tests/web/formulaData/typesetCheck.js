// Checks that a formula text is sound for both engines the page feeds it to:
// MathJax, which typesets the export, and MathLive, which draws the editor and
// the previews. It typesets through the page's own MathJax set-up (importing
// this module sets the global MathJax, as the page's bootstrap does). A formula
// costs about 2 ms, most of it in MathJax (see typesetCheck.bench.js): give a
// test that checks a whole file a timeout of its own.
//
//   import { mathjaxProblems, mathliveProblems, formulaProblems, findProblems }
//     from './typesetCheck.js'
//
// Each *Problems function takes one formula text and returns an array of short
// problem texts, empty when the formula is clean. findProblems takes a list and
// returns only the failing ones as { latex, problems }, so a test can end in
// `expect(findProblems(all)).toEqual([])` and name every bad formula at once.

import { convertLatexToMarkup, validateLatex } from 'mathlive'
import { setupMathJax } from '../../../web/src/mathjax/setupMathJax.js'

// The editor's empty slot: MathJax does not know it, and noundefined then draws
// its name in red. That is expected in templates and nothing else is.
const ALLOWED_UNDEFINED = new Set(['\\placeholder'])

// The page's own set-up, so a formula that passes here typesets the same way
// in the export.
await setupMathJax()
const { tex2svg } = globalThis.MathJax

// noundefined is the one source of an mtext coloured on the node itself (a
// \color in the formula colours an mstyle around it); its glyphs carry their
// code points in data-c.
const UNDEFINED_TEXT = /<g data-mml-node="mtext" fill="red" stroke="red"[^>]*>((?:<use [^>]*><\/use>)*)<\/g>/g
const ERROR_NODE = /<g data-mml-node="merror" data-mjx-error="([^"]*)"/g

function glyphText(uses) {
  return [...uses.matchAll(/data-c="([0-9A-F]+)"/g)].map((m) => String.fromCodePoint(parseInt(m[1], 16))).join('')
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
  let svg
  try {
    svg = tex2svg(latex)
  } catch (error) {
    return [`MathJax threw: ${error.message}`]
  }
  const problems = [...svg.matchAll(ERROR_NODE)].map((m) => `MathJax error: ${m[1]}`)
  for (const m of svg.matchAll(UNDEFINED_TEXT)) {
    const name = glyphText(m[1])
    if (name.startsWith('\\') && !ALLOWED_UNDEFINED.has(name)) problems.push(`MathJax undefined macro: ${name}`)
  }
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
  for (const match of markup.matchAll(/class="[^"]*\bML__error\b[^"]*"[^>]*>([^<]*)/g)) {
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
  return formulas.map((latex) => ({ latex, problems: formulaProblems(latex) })).filter((entry) => entry.problems.length)
}
