// A formula as static markup for a preview holder: the editor library's own
// rendering, in its default display style (limits above and below large
// operators, full-size fractions), laid out by its static style sheet.
// What the palette bar draws from its shipped data files was converted when
// the page was built; anything else is converted here.
import { convertLatexToMarkup } from 'mathlive'
import builtMarkup from 'virtual:palette-markup'

/** @param {string} latex @returns {string} HTML */
export function staticMarkup(latex) {
  return builtMarkup.get(latex) ?? convertLatexToMarkup(latex)
}
