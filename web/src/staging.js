// What the first frame waits for, and what is made later: the one place that
// decides it. The page fetches the early files and the start-up faces while
// the typesetter loads; the build converts the pre-rendered formulas to
// markup; palettes make their fields a batch per idle slot once the editor
// is up (web/src/idle/stagedItems.js).

/** Data files the palette bar draws its first frame from: fetched before
 * the mount, so that the bar is drawn in the editor's first frame. */
export const EARLY_FILES = ['formulaClassificationData.json', 'latex_form.json', 'symbolData_generated.json']

/** Faces the editor and the palette bar's first frame draw with: loading
 * them with the typesetter overlaps instead of following the first paint. */
export const STARTUP_FACES = [
  '1em KaTeX_Main',
  'bold 1em KaTeX_Main',
  'italic 1em KaTeX_Math',
  '1em KaTeX_AMS',
  '1em KaTeX_Size1',
  '1em KaTeX_Size2',
  '1em KaTeX_Size3',
]

/** Read-only fields (and symbol buttons) made per idle slot. */
export const FIELDS_PER_SLOT = 8

/** The symbol category shown at start, whose buttons are drawn as pictures
 * converted when the page is built: the first of the file. */
export function startupSymbolCategory(categories) {
  return categories[0]?.category
}
