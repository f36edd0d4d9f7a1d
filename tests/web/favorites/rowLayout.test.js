import { describe, expect, test } from 'vitest'
import { drawnRange, keptScrollTop, layOut, rowHeights, totalHeight } from '../../../web/src/favorites/rowLayout.js'

const GAP = 10
const entries = (n) => Array.from({ length: n }, (_, i) => ({ name: `f${i}`, latex: `x^{${i}}` }))

// Rows of 100 px unless measured otherwise, 10 px apart: row i starts at 110 i.
function list(n, measured = {}) {
  const rows = entries(n)
  const heights = rowHeights(100)
  if (n) heights.measure(rows[0], 100)
  for (const [index, height] of Object.entries(measured)) heights.measure(rows[index], height)
  return { rows, heights, layout: layOut(rows, heights, GAP) }
}

describe('the rows drawn for a scroll position: the view and what lies ahead of it', () => {
  const { layout } = list(10_000)
  test.each([
    { why: 'at the top: the view and the stretch below', scrollTop: 0, height: 400, ahead: 400, range: [0, 8] },
    { why: 'no ahead: only rows reaching into the view', scrollTop: 0, height: 400, ahead: 0, range: [0, 4] },
    {
      why: 'a row whose gap alone is above the view is left out',
      scrollTop: 110,
      height: 100,
      ahead: 0,
      range: [1, 2],
    },
    { why: 'a row reaching one pixel into the view is drawn', scrollTop: 109, height: 100, ahead: 0, range: [0, 2] },
    { why: 'in the middle, ahead on both sides', scrollTop: 550_000, height: 400, ahead: 400, range: [4996, 5008] },
    {
      why: 'at the end: the last rows',
      scrollTop: totalHeight(layout) - 400,
      height: 400,
      ahead: 400,
      range: [9992, 10_000],
    },
    {
      why: 'past the end (a list that just shrank): the end',
      scrollTop: 2e6,
      height: 400,
      ahead: 400,
      range: [9992, 10_000],
    },
  ])('$why', ({ scrollTop, height, ahead, range }) => {
    const { start, end } = drawnRange(layout, scrollTop, height, ahead)
    expect([start, end]).toEqual(range)
  })

  test('an empty list draws nothing and has no height', () => {
    const { layout: none } = list(0)
    expect(drawnRange(none, 0, 400, 400)).toEqual({ start: 0, end: 0 })
    expect(totalHeight(none)).toBe(0)
  })

  test('the full height counts every row and the gaps between them', () => {
    expect(totalHeight(layout)).toBe(10_000 * 110 - GAP)
    expect(totalHeight(list(3, { 1: 130 }).layout)).toBe(100 + 130 + 100 + 2 * GAP)
  })
})

describe('measured heights', () => {
  test('rows not measured yet take the height measured most often', () => {
    const rows = entries(6)
    const heights = rowHeights(113)
    const of = () => rows.map((row) => heights.of(row))
    expect(heights.measure(rows[0], 133)).toBe(true)
    expect(of()).toEqual([133, 133, 133, 133, 133, 133])
    expect(heights.measure(rows[1], 115)).toBe(true) // a tie keeps the estimate
    expect(of()).toEqual([133, 115, 133, 133, 133, 133])
    expect(heights.measure(rows[2], 115)).toBe(true)
    expect(of()).toEqual([133, 115, 115, 115, 115, 115])
    expect(heights.measure(rows[3], 115)).toBe(false)
    expect(heights.measure(rows[3], 115)).toBe(false)
    expect(heights.measure(rows[4], 150)).toBe(true)
    expect(of()).toEqual([133, 115, 115, 115, 150, 115])
  })

  test('a row measured again with another height (its fonts arrived) counts once', () => {
    const rows = entries(3)
    const heights = rowHeights(113)
    heights.measure(rows[0], 113)
    heights.measure(rows[1], 113)
    heights.measure(rows[0], 115)
    heights.measure(rows[1], 115)
    expect(heights.of(rows[2])).toBe(115)
  })

  test('a row that is not displayed (no height) changes nothing', () => {
    const rows = entries(2)
    const heights = rowHeights(113)
    expect(heights.measure(rows[0], 0)).toBe(false)
    expect(heights.of(rows[0])).toBe(113)
    expect(heights.measure(rows[0], 120)).toBe(true)
  })
})

describe('a deletion shifts the rows after it', () => {
  // Row 5 has a two-line name (130 px), row 7 three lines (150 px).
  const { rows, heights, layout } = list(10, { 5: 130, 7: 150 })
  const after = (index) => {
    const kept = rows.filter((_, i) => i !== index)
    return { kept, layout: layOut(kept, heights, GAP) }
  }

  test('rows before it keep their place; those after move up by its height and gap', () => {
    const { layout: shorter } = after(3)
    expect(Array.from(shorter.top.slice(0, 4))).toEqual(Array.from(layout.top.slice(0, 4)))
    for (let i = 4; i < 10; i++) expect(shorter.top[i - 1]).toBe(layout.top[i] - 110)
    expect(totalHeight(shorter)).toBe(totalHeight(layout) - 110)
  })

  test('measured heights go with their entries, not their places', () => {
    const { kept, layout: shorter } = after(3)
    expect(kept.map((row) => heights.of(row))).toEqual([100, 100, 100, 100, 130, 100, 150, 100, 100])
    expect(shorter.top[5] - shorter.top[4]).toBe(130 + GAP)
  })

  test('deleting the tall row takes its height away', () => {
    expect(totalHeight(after(7).layout)).toBe(totalHeight(layout) - 150 - GAP)
  })

  test('at the same scroll position the drawn rows stand for the entries that moved up', () => {
    const before = drawnRange(layout, 330, 200, 0)
    const { kept, layout: shorter } = after(2)
    const now = drawnRange(shorter, 330, 200, 0)
    expect(rows.slice(before.start, before.end).map((row) => row.name)).toEqual(['f3', 'f4'])
    expect(kept.slice(now.start, now.end).map((row) => row.name)).toEqual(['f4', 'f5'])
  })

  test('deleting the last row of a list scrolled to its end leaves rows to draw', () => {
    const { layout: shorter } = after(9)
    const scrollTop = Math.min(totalHeight(layout) - 400, totalHeight(shorter) - 400)
    const { start, end } = drawnRange(shorter, scrollTop, 400, 400)
    expect(end).toBe(9)
    expect(start).toBeLessThan(end)
  })
})

describe('a row keeps its place on screen when rows above it change height', () => {
  test.each([
    { why: 'a row above grew', measured: { 2: 150 }, index: 5, scrollTop: 600, kept: 650 },
    { why: 'the row itself grew: its top stays', measured: { 5: 150 }, index: 5, scrollTop: 600, kept: 600 },
    { why: 'a row below grew', measured: { 8: 150 }, index: 5, scrollTop: 600, kept: 600 },
    { why: 'a row that is gone: left as it is', measured: {}, index: 20, scrollTop: 600, kept: 600 },
  ])('$why', ({ measured, index, scrollTop, kept }) => {
    const { rows, heights, layout: before } = list(10)
    for (const [at, height] of Object.entries(measured)) heights.measure(rows[at], height)
    expect(keptScrollTop(before, layOut(rows, heights, GAP), index, scrollTop)).toBe(kept)
  })
})
