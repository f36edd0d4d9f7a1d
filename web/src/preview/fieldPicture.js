// The static markup of what a read-only math field shows for a formula.
import { slotsAsGlyphs } from './slotsAsGlyphs.js'
import { staticMarkup } from './staticMarkup.js'

/** @param {string} latex @returns {string} HTML */
export function fieldPicture(latex) {
  return staticMarkup(slotsAsGlyphs(latex))
}
