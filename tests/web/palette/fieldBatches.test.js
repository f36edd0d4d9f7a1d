import { expect, test } from 'vitest'
import { batchEnds, countAll, listStarts } from '../../../web/src/palette/fieldBatches.js'
import { FIELDS_PER_SLOT } from '../../../web/src/staging.js'
import { shipped } from './shippedData.js'

test.each([
  { total: 0, perSlot: 8, ends: [0] },
  { total: 5, perSlot: 8, ends: [5] },
  { total: 8, perSlot: 8, ends: [8] },
  { total: 9, perSlot: 8, ends: [8, 9] },
  { total: 59, perSlot: 8, ends: [8, 16, 24, 32, 40, 48, 56, 59] },
])('$total fields, $perSlot per slot: $ends', ({ total, perSlot, ends }) => {
  expect(batchEnds(total, perSlot)).toEqual(ends)
})

test("the counts rise by at most one slot's worth and end at all of them", () => {
  for (const total of [1, 35, 40, 159]) {
    const ends = batchEnds(total)
    expect(ends.at(-1)).toBe(total)
    ends.forEach((end, k) => expect(end - (ends[k - 1] ?? 0)).toBeLessThanOrEqual(FIELDS_PER_SLOT))
  }
})

test.each([
  { lists: [], starts: [], count: 0 },
  { lists: [['a']], starts: [0], count: 1 },
  { lists: [['a', 'b'], [], ['c']], starts: [0, 2, 2], count: 3 },
])('lists counted as one: $starts, $count in all', ({ lists, starts, count }) => {
  expect(listStarts(lists)).toEqual(starts)
  expect(countAll(lists)).toBe(count)
})

test('the shipped classifications count their 202 templates across subcategories', () => {
  const lists = shipped('formulaClassificationData.json').flatMap((record) =>
    (record.dataList ?? []).map((sub) => sub.list),
  )
  expect(countAll(lists)).toBe(202)
})
