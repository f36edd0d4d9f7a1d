// A read-only math field draws each empty slot as the glyph ▢, where the
// static rendering leaves a blank; written as that glyph, the slot is drawn
// as the field draws it, in the same box.
const SLOT = /\\placeholder(?![a-zA-Z])(?:\{\})?/g

/** The formula with every empty slot written as the glyph the field shows. */
export function slotsAsGlyphs(latex) {
  return latex.replace(SLOT, '▢')
}
