import { convertLatexToMarkup } from 'mathlive'
import { expect, test } from 'vitest'
import { staticMarkup } from '../../../web/src/preview/staticMarkup.js'

test("previews are the editor library's static markup with its defaults: display style", () => {
  const sum = '\\sum_{i=1}^{n} x_i'
  expect(staticMarkup(sum)).toBe(convertLatexToMarkup(sum))
  // In display style the limits stand above and below the sum.
  expect(staticMarkup(sum)).toContain('ML__op-group')
})
