import { expect, test } from 'vitest'
import { fieldPicture } from '../../../web/src/preview/fieldPicture.js'
import { slotsAsGlyphs } from '../../../web/src/preview/slotsAsGlyphs.js'
import { staticMarkup } from '../../../web/src/preview/staticMarkup.js'
import { shipped } from '../palette/shippedData.js'

// Each formula and how its picture writes it.
const PICTURED = [
  ['\\frac{\\placeholder{}}{\\placeholder{}}', '\\frac{▢}{▢}'],
  ['\\sqrt[3]{\\placeholder}', '\\sqrt[3]{▢}'],
  ['\\placeholder{}_{\\placeholder{}}^{\\placeholder{}}', '▢_{▢}^{▢}'],
  ['\\int \\placeholder{} \\,dx', '\\int ▢ \\,dx'],
  // No slot: the formula as it is.
  ['\\xrightarrow{\\text{yields}}', '\\xrightarrow{\\text{yields}}'],
  ['\\pm', '\\pm'],
]

test('every empty slot, with braces or bare, is pictured as the glyph the field draws', () => {
  for (const [latex, glyphs] of PICTURED) {
    expect(slotsAsGlyphs(latex), latex).toBe(glyphs)
    expect(fieldPicture(latex), latex).toBe(staticMarkup(glyphs))
  }
})

test('an empty slot is drawn as the glyph, where the static rendering leaves a blank', () => {
  expect(staticMarkup('\\frac{\\placeholder{}}{1}')).not.toContain('▢')
  expect(fieldPicture('\\frac{\\placeholder{}}{1}')).toContain('<span class="ML__cmr">▢</span>')
})

test('no slot of a shipped template is left out of its picture', () => {
  const templates = shipped('formulaClassificationData.json').flatMap((record) =>
    (record.dataList ?? []).flatMap((sub) => sub.list.map((template) => template.latex)),
  )
  const slots = templates.join('').match(/\\placeholder/g).length
  expect(templates.map(slotsAsGlyphs).join('').match(/▢/g).length).toBe(slots)
  expect(templates.map(slotsAsGlyphs).join('')).not.toContain('\\placeholder')
})
