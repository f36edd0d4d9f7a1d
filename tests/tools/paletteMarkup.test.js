// @vitest-environment jsdom
import builtMarkup from 'virtual:palette-markup'
import { expect, test } from 'vitest'
import { paletteFormulas } from '../../tools/vite/paletteMarkup.js'
import { slotsAsGlyphs } from '../../web/src/preview/slotsAsGlyphs.js'
import { shipped } from '../web/palette/shippedData.js'

// The build converts with the library's server build; the page runs its
// browser build, loaded here by its file since the package resolves Node to
// the other.
test('the markup built with the page is what the page would convert itself', async () => {
  const { convertLatexToMarkup } = await import('../../node_modules/mathlive/mathlive.min.mjs')
  for (const [latex, markup] of builtMarkup) expect(markup, latex).toBe(convertLatexToMarkup(latex))
})

test('it holds the item labels, every tile picture and the first symbol category, nothing else', () => {
  const classifications = shipped('formulaClassificationData.json')
  const symbols = shipped('symbolData_generated.json')
  const labels = classifications.map((record) => record.lab)
  const tiles = classifications.flatMap((record) =>
    (record.dataList ?? []).flatMap((sub) => sub.list.map((t) => t.latex)),
  )
  const firstSymbols = symbols[0].groups.flatMap((group) => group.items.map((item) => item.code))
  expect([labels.length, tiles.length, firstSymbols.length]).toEqual([12, 202, 59])
  const expected = new Set([...labels, ...[...tiles, ...firstSymbols].map(slotsAsGlyphs)])
  expect(new Set(builtMarkup.keys())).toEqual(expected)
})

test('data without templates or symbols adds nothing of them', () => {
  expect(paletteFormulas([], [])).toEqual([])
  expect(paletteFormulas([{ id: '02', lab: 'x' }], [{ category: 'c', groups: [] }])).toEqual(['x'])
})
