// The page without its palette bar, for the palette benchmark: the bar's
// component draws nothing, and what only it imports stays out of the build.
const EMPTY = '\0quillary-empty-palette-bar'

export function withoutPaletteBar() {
  return {
    name: 'quillary-without-palette-bar',
    enforce: 'pre',
    resolveId: (id) => (id.endsWith('/components/FormulaSelector.vue') ? EMPTY : null),
    load: (id) => (id === EMPTY ? 'export default { render: () => null }' : null),
  }
}
