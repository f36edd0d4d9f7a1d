// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import { fitFactor, fitPreview } from '../../../web/src/preview/fitPreview.js'

// jsdom lays nothing out: a holder gets the sizes a test gives it.
function holder({ width = 0, height = 0, scrollWidth = 0, scrollHeight = 0 } = {}) {
  const element = document.createElement('div')
  const sizes = { offsetWidth: width, offsetHeight: height, scrollWidth, scrollHeight }
  for (const [name, value] of Object.entries(sizes)) Object.defineProperty(element, name, { value, configurable: true })
  return element
}

let frames
beforeEach(() => {
  frames = []
  vi.stubGlobal('requestAnimationFrame', (run) => frames.push(run))
})
afterEach(() => vi.unstubAllGlobals())
const nextFrame = () => frames.splice(0).forEach((run) => run())

describe('the factor fits a preview into its box, shrinking only and keeping proportions', () => {
  test.each([
    { size: [780, 40], box: [390, 85], factor: 0.5, why: 'wide and flat: limited by the width' },
    { size: [200, 170], box: [390, 85], factor: 0.5, why: 'tall: limited by the height' },
    { size: [100, 40], box: [390, 85], factor: 1, why: 'smaller than its box: never enlarged' },
    { size: [390, 85], box: [390, 85], factor: 1, why: 'exactly its box' },
    { size: [40, 30], box: [40, 20], factor: 2 / 3, why: 'a label box in 40 x 20' },
  ])('$why', ({ size, box, factor }) => {
    expect(fitFactor(...size, ...box)).toBeCloseTo(factor, 10)
  })
})

describe('fitPreview', () => {
  test('measures on the next animation frame and scales the holder', () => {
    const element = holder({ width: 780, height: 40 })
    fitPreview(element, 390, 85)
    expect(element.style.transform).toBe('')
    nextFrame()
    expect(element.style.transform).toBe('scale(0.5)')
  })

  test('a holder that is not displayed gets 1; its scroll size stands in for a layout size of 0', () => {
    const hidden = holder()
    const scrolled = holder({ scrollWidth: 200, scrollHeight: 170 })
    fitPreview(hidden, 390, 85)
    fitPreview(scrolled, 390, 85)
    nextFrame()
    expect(hidden.style.transform).toBe('scale(1)')
    expect(scrolled.style.transform).toBe('scale(0.5)')
  })

  test('refitting measures the new content, not the scale an earlier fit left', () => {
    const element = holder({ width: 780, height: 40 })
    fitPreview(element, 390, 85)
    nextFrame()
    fitPreview(element, 390, 85)
    nextFrame()
    expect(element.style.transform).toBe('scale(0.5)')
    Object.defineProperty(element, 'offsetWidth', { value: 1560 })
    fitPreview(element, 390, 85)
    nextFrame()
    expect(element.style.transform).toBe('scale(0.25)')
  })

  test('hands the factor to the caller instead, and does nothing without an element', () => {
    const apply = vi.fn()
    const element = holder({ width: 40, height: 30 })
    fitPreview(element, 40, 20, apply)
    fitPreview(null, 40, 20, apply)
    nextFrame()
    expect(apply).toHaveBeenCalledExactlyOnceWith(2 / 3)
    expect(element.style.transform).toBe('')
  })

  test('holders fitted before a frame are all measured in it before any is scaled', () => {
    const seen = []
    const traced = (name, width) => {
      const element = document.createElement('div')
      Object.defineProperty(element, 'offsetWidth', { get: () => (seen.push(`measure ${name}`), width) })
      Object.defineProperty(element, 'offsetHeight', { value: 10 })
      return element
    }
    const wide = traced('wide', 780)
    const narrow = traced('narrow', 100)
    fitPreview(wide, 390, 85, (factor) => seen.push(`scale wide ${factor}`))
    fitPreview(narrow, 390, 85, (factor) => seen.push(`scale narrow ${factor}`))
    expect(frames).toHaveLength(1)
    nextFrame()
    expect(seen).toEqual(['measure wide', 'measure narrow', 'scale wide 0.5', 'scale narrow 1'])
    // The next fit waits for a frame of its own.
    fitPreview(wide, 390, 85)
    expect(frames).toHaveLength(1)
    nextFrame()
    expect(wide.style.transform).toBe('scale(0.5)')
  })
})
