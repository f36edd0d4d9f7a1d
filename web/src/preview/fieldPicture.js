// The static markup of what a read-only math field shows for a formula. The
// field draws each empty slot as the glyph ▢, where the static rendering
// leaves a blank; written as that glyph, the slot is drawn as the field
// draws it, in the same box.
import { staticMarkup } from './staticMarkup.js'

const SLOT = /\\placeholder(?![a-zA-Z])(?:\{\})?/g

/** The formula with every empty slot written as the glyph the field shows. */
export function slotsAsGlyphs(latex) {
  return latex.replace(SLOT, '▢')
}

/** @param {string} latex @returns {string} HTML */
export function fieldPicture(latex) {
  return staticMarkup(slotsAsGlyphs(latex))
}
