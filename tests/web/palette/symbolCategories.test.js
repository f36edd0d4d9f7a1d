import { expect, test } from 'vitest'
import { groupsOf } from '../../../web/src/palette/symbolCategories.js'
import { shipped } from './shippedData.js'

const categories = shipped('symbolData_generated.json')
const shape = (groups) => groups.map((g) => [g.groupLabel, g.items.length])

test.each([
  { name: '基础数学', groups: [['基础数学', 59]] },
  {
    name: '运算符',
    groups: [
      ['常用二元运算符', 18],
      ['常用关系运算符', 37],
      ['基本N元运算符', 19],
      ['高级二元运算符', 37],
      ['高级关系运算符', 48],
    ],
  },
  {
    name: '手写体',
    groups: [
      ['手写体', 52],
      ['花体', 52],
      ['双线', 52],
    ],
  },
  { name: '没有的类别', groups: [] },
  { name: '', groups: [] },
])('$name shows its groups', ({ name, groups }) => {
  expect(shape(groupsOf(categories, name))).toEqual(groups)
})

test('a repeated name shows the first category of that name; no categories show nothing', () => {
  const twice = [
    { category: 'A', groups: ['first'] },
    { category: 'A', groups: ['second'] },
  ]
  expect(groupsOf(twice, 'A')).toEqual(['first'])
  expect(groupsOf([], '基础数学')).toEqual([])
})
