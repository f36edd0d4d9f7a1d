import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { convertLatexToMarkup } from 'mathlive/ssr'
import { groupsOf } from '../../web/src/palette/symbolCategories.js'
import { startupSymbolCategory } from '../../web/src/staging.js'
import { slotsAsGlyphs } from '../../web/src/preview/slotsAsGlyphs.js'

// Converting a formula to markup is a large part of drawing the palette bar
// at start-up, while the engine still runs the library's code cold. The
// formulas of the bar's first frame and of its popovers' tiles are
// converted once here, by the same function with the same (no) options:
// the item labels, every template as its tile's picture, and the first
// symbol category shown at start as its buttons' pictures.
const ID = 'virtual:palette-markup'

export function paletteFormulas(classifications, symbols) {
  const labels = classifications.map((record) => record.lab)
  const templates = classifications.flatMap((record) =>
    (record.dataList ?? []).flatMap((sub) => sub.list.map((entry) => slotsAsGlyphs(entry.latex))),
  )
  const firstSymbols = groupsOf(symbols, startupSymbolCategory(symbols)).flatMap((group) =>
    group.items.map((item) => slotsAsGlyphs(item.code)),
  )
  return [...new Set([...labels, ...templates, ...firstSymbols])]
}

export function paletteMarkup(dataDir) {
  const files = ['formulaClassificationData.json', 'symbolData_generated.json'].map((file) => join(dataDir, file))
  return {
    name: 'quillary-palette-markup',
    resolveId: (id) => (id === ID ? `\0${ID}` : null),
    load(id) {
      if (id !== `\0${ID}`) return null
      files.forEach((file) => this.addWatchFile(file))
      const [classifications, symbols] = files.map((file) => JSON.parse(readFileSync(file, 'utf8')))
      const entries = paletteFormulas(classifications, symbols).map((latex) => [latex, convertLatexToMarkup(latex)])
      return `export default new Map(JSON.parse(${JSON.stringify(JSON.stringify(entries))}))`
    },
  }
}
