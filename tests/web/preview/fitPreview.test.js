// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import { fitFactor, fitPreview } from '../../../web/src/preview/fitPreview.js'

let frames
beforeEach(() => {
  frames = []
  vi.stubGlobal('requestAnimationFrame', (callback) => frames.push(callback))
})
afterEach(() => vi.unstubAllGlobals())

const runFrames = () => frames.splice(0).forEach((callback) => callback())

// A holder with the given layout and scroll sizes.
function holder({ offset = [0, 0], scroll = [0, 0] }) {
  const element = document.createElement('div')
  const sizes = { offsetWidth: offset[0], offsetHeight: offset[1], scrollWidth: scroll[0], scrollHeight: scroll[1] }
  for (const [key, value] of Object.entries(sizes)) Object.defineProperty(element, key, { value })
  return element
}

describe('fitFactor into 390 x 85', () => {
  test.each([
    { w: 100, h: 40, factor: 1 },
    { w: 390, h: 85, factor: 1 },
    { w: 780, h: 40, factor: 0.5 },
    { w: 200, h: 170, factor: 0.5 },
    { w: 1560, h: 170, factor: 0.25 },
  ])('$w x $h: $factor', ({ w, h, factor }) => {
    expect(fitFactor(w, h, 390, 85)).toBe(factor)
  })
})

describe('fitPreview', () => {
  test.each([
    { name: 'a wide preview, by its layout size', sizes: { offset: [780, 40] }, transform: 'scale(0.5)' },
    { name: 'no layout size: its scroll size', sizes: { scroll: [200, 170] }, transform: 'scale(0.5)' },
    { name: 'not displayed at all', sizes: {}, transform: 'scale(1)' },
  ])('$name: $transform on the next frame', ({ sizes, transform }) => {
    const element = holder(sizes)
    fitPreview(element, 390, 85)
    expect(element.style.transform).toBe('')
    runFrames()
    expect(element.style.transform).toBe(transform)
  })

  test('fitting twice gives the same factor: the earlier scale is not measured', () => {
    const element = holder({ offset: [780, 40] })
    for (let round = 0; round < 2; round++) {
      fitPreview(element, 390, 85)
      runFrames()
      expect(element.style.transform).toBe('scale(0.5)')
    }
  })

  test('with apply, the factor is handed over and the holder left unscaled', () => {
    const element = holder({ offset: [200, 170] })
    const factors = []
    fitPreview(element, 390, 85, (factor) => factors.push(factor))
    runFrames()
    expect(factors).toEqual([0.5])
    expect(element.style.transform).toBe('')
  })

  test('no element: nothing is asked for', () => {
    fitPreview(null, 390, 85)
    expect(frames).toEqual([])
  })
})
