import { expect, test } from 'vitest'
import { pageZoom } from '../../../web/src/layout/pageZoom.js'

test.each([
  { ratio: 1, zoom: '1' },
  { ratio: 2, zoom: '0.5' },
  { ratio: 1.25, zoom: '0.8' },
  { ratio: 0, zoom: '1' },
  { ratio: undefined, zoom: '1' },
])('a device pixel ratio of $ratio zooms the page to $zoom', ({ ratio, zoom }) => {
  expect(pageZoom(ratio)).toBe(zoom)
})
