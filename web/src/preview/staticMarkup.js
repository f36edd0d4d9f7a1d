// A formula as static markup for a preview holder: the editor library's own
// rendering, in its default display style (limits above and below large
// operators, full-size fractions), laid out by its static style sheet.
import { convertLatexToMarkup } from 'mathlive'

/** @param {string} latex @returns {string} HTML */
export function staticMarkup(latex) {
  return convertLatexToMarkup(latex)
}
