import { expect, test } from 'vitest'
import { generalRecord, templateRecords } from '../../../web/src/palette/classificationRows.js'
import { shipped } from './shippedData.js'

const records = shipped('formulaClassificationData.json')
const record = (id) => ({ id, name: `n${id}`, lab: 'x' })

test('the shipped file: common formulas first, then the eleven classifications in file order', () => {
  expect(generalRecord(records).name).toBe('常用公式')
  expect(templateRecords(records).map((r) => r.name)).toEqual([
    '分数',
    '上下标',
    '根式',
    '积分',
    '大型运算符',
    '括号',
    '函数',
    '导数符号',
    '极限和对数',
    '运算符',
    '矩阵',
  ])
})

test.each([
  { ids: ['01', '02', '03'], general: '01', templates: ['02', '03'] },
  { ids: ['02', '01', '03'], general: '02', templates: ['02', '03'], why: 'the first record whatever its id' },
  { ids: ['03', '02'], general: '03', templates: ['03', '02'] },
  { ids: ['01'], general: '01', templates: [] },
  { ids: [], general: undefined, templates: [] },
])('$ids: common formulas get $general, the items $templates', ({ ids, general, templates }) => {
  const list = ids.map(record)
  expect(generalRecord(list)?.id).toBe(general)
  expect(templateRecords(list).map((r) => r.id)).toEqual(templates)
})
