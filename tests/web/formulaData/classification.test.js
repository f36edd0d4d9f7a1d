import { readFileSync } from 'node:fs'
import { describe, expect, test } from 'vitest'
import { findProblems } from './typesetCheck.js'

const file = new URL('../../../web/public/formulaData/formulaClassificationData.json', import.meta.url)
const text = readFileSync(file, 'utf8')
const records = JSON.parse(text)
const templatesOf = (record) => (record.dataList ?? []).flatMap((sub) => sub.list.map((template) => template.latex))

// id, name, lab, then each subcategory's title with its number of templates.
const classifications = [
  ['01', '常用公式', 'y=x+1', null],
  ['02', '分数', '\\frac{x}{y}', [['常用分数', 6]]],
  [
    '03',
    '上下标',
    'e^x',
    [
      ['上标和下标', 4],
      ['常用上下标', 4],
    ],
  ],
  [
    '04',
    '根式',
    '\\sqrt[n]{x}',
    [
      ['根式', 4],
      ['常用根式', 2],
    ],
  ],
  [
    '05',
    '积分',
    '\\int_{-\\infty}^{\\infty}',
    [
      ['积分', 9],
      ['围道积分', 9],
      ['微分', 3],
    ],
  ],
  [
    '06',
    '大型运算符',
    '\\sum_{i=1}^{n}',
    [
      ['求和', 5],
      ['乘积和副积', 6],
      ['并集和交集', 10],
      ['其他大型运算符', 10],
      ['常用大型运算符', 4],
    ],
  ],
  [
    '07',
    '括号',
    '\\left\\{\\right\\}',
    [
      ['运输符', 11],
      ['带分隔符的方括号', 4],
      ['单方括号', 18],
      ['事例和堆栈', 4],
      ['常用方括号', 3],
    ],
  ],
  [
    '08',
    '函数',
    '\\sin\\theta',
    [
      ['三角函数', 6],
      ['反函数', 6],
      ['双曲函数', 6],
      ['反双曲函数', 6],
      ['常用函数', 3],
    ],
  ],
  [
    '09',
    '导数符号',
    '\\dot{x}',
    [
      ['导数符号', 11],
      ['带框公式', 2],
      ['顶线和底线', 2],
      ['常用导数对象', 3],
    ],
  ],
  [
    '10',
    '极限和对数',
    '\\lim_{n \\to \\infty}',
    [
      ['函数', 6],
      ['常用函数', 2],
    ],
  ],
  [
    '11',
    '运算符',
    '\\triangle',
    [
      ['基本运算符', 7],
      ['运算符号结构', 12],
      ['常用运算符结构', 2],
    ],
  ],
  [
    '12',
    '矩阵',
    '\\begin{bmatrix} 1 & 0 \\\\ 0 & 1 \\end{bmatrix}',
    [
      ['空矩阵', 8],
      ['括号矩阵', 4],
    ],
  ],
]

const tellingTemplates = [
  ['02', '常用分数', '\\frac{\\placeholder{}}{\\placeholder{}}'],
  ['03', '上标和下标', '\\placeholder{}_{\\placeholder{}}^{\\placeholder{}}'],
  ['04', '根式', '\\sqrt[3]{\\placeholder}'],
  ['05', '围道积分', '\\oiint_{\\placeholder{}}^{\\placeholder{}}\\placeholder{}'],
  ['07', '常用方括号', 'f(x)=\\begin{cases} -x, & x<0 \\\\ x, & x\\geq0 \\end{cases}'],
  ['11', '常用运算符结构', '\\xrightarrow{\\text{yields}}'],
  [
    '12',
    '括号矩阵',
    '\\begin{bmatrix}\\placeholder{} & \\placeholder{}\\\\ \\placeholder{} & \\placeholder{}\\end{bmatrix}',
  ],
]

describe('formulaClassificationData.json', () => {
  test('is pretty-printed with two spaces and LF line ends', () => {
    expect(text).toBe(JSON.stringify(records, null, 2) + '\n')
  })

  test('holds the twelve classifications in order, with their subcategories and counts', () => {
    const shape = records.map((record) => [
      record.id,
      record.name,
      record.lab,
      record.dataList ? record.dataList.map((sub) => [sub.name, sub.list.length]) : null,
    ])
    expect(shape).toEqual(classifications)
    expect(records.flatMap(templatesOf)).toHaveLength(202)
  })

  test('records keep their fields in order', () => {
    for (const record of records) {
      expect(Object.keys(record)).toEqual(
        record.id === '01' ? ['id', 'name', 'lab'] : ['id', 'name', 'lab', 'dataList'],
      )
      for (const sub of record.dataList ?? []) {
        expect(Object.keys(sub)).toEqual(['name', 'list'])
        for (const template of sub.list) expect(Object.keys(template)).toEqual(['latex'])
      }
    }
  })

  test.each(tellingTemplates)('%s %s holds %s', (id, subName, latex) => {
    const sub = records.find((record) => record.id === id).dataList.find((s) => s.name === subName)
    expect(sub.list.map((template) => template.latex)).toContain(latex)
  })

  test('the first fraction is the empty one', () => {
    expect(records[1].dataList[0].list[0].latex).toBe('\\frac{\\placeholder{}}{\\placeholder{}}')
  })

  test('slots are written only as \\placeholder{} or a bare \\placeholder', () => {
    const otherSlots = records.flatMap(templatesOf).filter((latex) => /\\placeholder(?!\{\}|[^a-zA-Z{])/.test(latex))
    expect(otherSlots).toEqual([])
  })

  test('empty structures come before filled examples in each subcategory', () => {
    for (const sub of records.flatMap((record) => record.dataList ?? [])) {
      const slotted = sub.list.map((template) => template.latex.includes('\\placeholder'))
      expect(slotted, sub.name).toEqual([...slotted].sort((a, b) => b - a))
    }
  })

  test('no template twice in the file', () => {
    const all = records.flatMap(templatesOf)
    expect(all.filter((latex, k) => all.indexOf(latex) !== k)).toEqual([])
  })

  // As Chinese textbooks write them: arcsin, not sin^{-1}; the heating mark
  // as in the library's equations; the differential as in the library.
  test.each([
    { what: 'inverse trigonometric functions as arc', bad: /\\(sin|cos|tan|cot|sec|csc)\^\{-1\}/ },
    { what: 'heating as \\triangle', bad: /\\xrightarrow\{\\Delta\}/ },
    { what: 'the differential as d', bad: /\\mathrm\{d\}/ },
  ])('$what', ({ bad }) => {
    expect(records.flatMap(templatesOf).filter((latex) => bad.test(latex))).toEqual([])
  })

  test('no template twice in one subcategory', () => {
    for (const sub of records.flatMap((record) => record.dataList ?? [])) {
      const list = sub.list.map((template) => template.latex)
      expect(new Set(list).size, sub.name).toBe(list.length)
    }
  })

  test('every label and template typesets and converts cleanly', () => {
    const formulas = [...records.map((record) => record.lab), ...records.flatMap(templatesOf)]
    expect(findProblems(formulas)).toEqual([])
  }, 60000)
})
