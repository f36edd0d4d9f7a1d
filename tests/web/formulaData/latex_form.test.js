import { readFileSync } from 'node:fs'
import { describe, expect, test } from 'vitest'
import { countSides } from './chemicalBalance.js'
import { findProblems } from './typesetCheck.js'

const groups = JSON.parse(
  readFileSync(new URL('../../../web/public/formulaData/latex_form.json', import.meta.url), 'utf8'),
)

const formulasOf = (group) =>
  group.items.flatMap((item) => item.data.map((formula) => ({ item: item.title, ...formula })))
const allFormulas = groups.flatMap(formulasOf)

const LIBRARY = [
  {
    title: '小学数学',
    count: 81,
    items: ['几何体计算公式', '单位换算表', '数量关系计算公式', '算数概念', '分数', '应用题公式'],
  },
  {
    title: '初中数学',
    count: 81,
    items: ['幂的运算', '乘法与因式分解公式总结', '基础代数', '基础数列', '几何图形公式', '函数', '方程与不等式'],
  },
  {
    title: '高中数学',
    count: 29,
    items: ['不等式与特殊公式', '初等函数', '基础知识', '方程', '数列', '向量'],
  },
  {
    title: '大学数学',
    count: 105,
    items: [
      '不等式',
      '不定积分',
      '常微分方程',
      '代数',
      '定积分',
      '概率论基础',
      '极限',
      '矩阵与线性代数',
      '无穷级数与级数展开',
      '曲线积分与重积分',
      '微积分基础',
    ],
  },
  {
    title: '初中化学',
    count: 69,
    items: ['化合反应', '分解反应', '置换反应', '复分解反应', '其他方程式'],
  },
  {
    title: '高中化学',
    count: 261,
    items: [
      '非金属单质氧化性',
      '化学反应',
      '非金属单质歧化反应',
      '金属单质',
      '非金属氢化物还原性',
      '非金属氢化物酸性',
      '氨气的碱性',
      '非金属氢化物不稳定性',
      '非金属氧化物低价态还原性',
      '非金属氧化物氧化性',
      '非金属氧化物与水的反应',
      '非金属氧化物与碱性物质的反应',
      '金属氧化物低价态的还原性',
      '金属氧化物的氧化性',
      '金属氧化物与水的作用',
      '金属氧化物与酸性物质的作用',
      '含氧酸氧化性',
      '含氧酸还原性',
      '含氧酸酸性',
      '含氧酸不稳定性',
      '碱的反应',
      '碱的不稳定性',
      '盐的氧化性',
      '盐的还原性',
      '盐与碱性物质的作用',
      '盐与酸性物质的作用',
      '盐与盐的复分解反应',
      '盐的不稳定性',
      '酸的电离',
      '碱的电离',
      '盐的电离',
      '熔融电离',
      '单水解',
      '双水解',
      '电解',
      '电镀',
      '熔融状态下的电解',
    ],
  },
  { title: '初中物理', count: 13, items: ['初中物理公式'] },
  { title: '高中物理', count: 64, items: ['高中物理公式'] },
]

const CHEMISTRY = ['初中化学', '高中化学']

describe('the library holds the groups and items in display order', () => {
  test('group and item titles', () => {
    expect(groups.map((group) => ({ title: group.title, items: group.items.map((item) => item.title) }))).toEqual(
      LIBRARY.map(({ title, items }) => ({ title, items })),
    )
  })

  test('formulas per group', () => {
    expect(groups.map((group) => [group.title, formulasOf(group).length])).toEqual(
      LIBRARY.map(({ title, count }) => [title, count]),
    )
  })

  test('74 items and 703 formulas in all', () => {
    expect(groups.flatMap((group) => group.items)).toHaveLength(74)
    expect(allFormulas).toHaveLength(703)
  })

  test('every item holds a formula', () => {
    const empty = groups.flatMap((group) =>
      group.items.filter((item) => item.data.length === 0).map((item) => item.title),
    )
    expect(empty).toEqual([])
  })
})

test('records have their fields in order, with text where text belongs', () => {
  for (const group of groups) {
    expect(Object.keys(group)).toEqual(['title', 'items'])
    expect(typeof group.title).toBe('string')
    for (const item of group.items) {
      expect(Object.keys(item)).toEqual(['title', 'data'])
      expect(typeof item.title).toBe('string')
      for (const formula of item.data) {
        expect(Object.keys(formula)).toEqual(['description', 'code'])
        expect(typeof formula.description).toBe('string')
        expect(typeof formula.code).toBe('string')
      }
    }
  }
})

test.each([
  { group: '小学数学', item: '几何体计算公式', description: '长方形的周长', code: 'C = 2(a+b)' },
  {
    group: '大学数学',
    item: '不定积分',
    description: '幂函数不定积分',
    code: '\\int x^n \\, dx = \\frac{x^{n+1}}{n+1} + C',
  },
  {
    group: '大学数学',
    item: '概率论基础',
    description: '贝叶斯公式',
    code: 'P(B_i \\mid A) = \\frac{P(A \\mid B_i) P(B_i)}{\\sum_{j=1}^{n} P(A \\mid B_j) P(B_j)}',
  },
  {
    group: '初中化学',
    item: '分解反应',
    description: '实验室用双氧水制氧气',
    code: '2\\text{H}_2\\text{O}_2 \\xrightarrow{\\text{MnO}_2} 2\\text{H}_2\\text{O} + \\text{O}_2 \\uparrow',
  },
  { group: '高中物理', item: '高中物理公式', description: '计算波的传播速度', code: 'v = \\lambda f' },
])('$group / $item holds "$description" verbatim', ({ group, item, description, code }) => {
  const formulas = groups.find((g) => g.title === group).items.find((i) => i.title === item).data
  expect(formulas).toContainEqual({ description, code })
})

describe('formula texts', () => {
  const multiLine = allFormulas.filter((formula) => formula.code.includes('\n'))

  test('34 formulas span several lines', () => {
    expect(multiLine).toHaveLength(34)
  })

  // Outside an aligned or cases environment a line break would end the formula
  // for the editor, so every break must fall inside one.
  test('every line break lies inside an aligned or cases environment', () => {
    const outside = multiLine.filter(({ code }) => {
      const rest = code.replace(/\\begin\{(aligned|cases)\}[\s\S]*?\\end\{\1\}/g, '')
      return rest === code || rest.includes('\n')
    })
    expect(outside).toEqual([])
  })

  test('no caption is blank', () => {
    expect(allFormulas.filter((formula) => formula.description.trim() === '')).toEqual([])
  })

  test('no item holds a formula twice', () => {
    const repeated = groups.flatMap((group) =>
      group.items.flatMap((item) =>
        item.data.filter((formula, k) => item.data.findIndex((other) => other.code === formula.code) !== k),
      ),
    )
    expect(repeated).toEqual([])
  })

  test('no group holds a formula twice, nor a caption twice', () => {
    for (const group of groups) {
      const formulas = formulasOf(group)
      for (const key of ['code', 'description']) {
        const values = formulas.map((formula) => formula[key])
        expect(
          values.filter((value, k) => values.indexOf(value) !== k),
          `${group.title} ${key}`,
        ).toEqual([])
      }
    }
  })

  // One notation for the differential across the library and the templates.
  test('differentials are written d, never \\mathrm{d}', () => {
    expect(allFormulas.filter((formula) => formula.code.includes('\\mathrm{d}'))).toEqual([])
  })

  test('every formula typesets in MathJax and converts in MathLive', { timeout: 120_000 }, () => {
    expect(findProblems(allFormulas.map((formula) => formula.code))).toEqual([])
  })
})

describe('chemical equations balance', () => {
  const equations = groups.filter((group) => CHEMISTRY.includes(group.title)).flatMap(formulasOf)

  test('each stays on one line', () => {
    expect(equations.filter((formula) => formula.code.includes('\n'))).toEqual([])
  })

  test.each(equations)('$item: $description', ({ code }) => {
    const { left, right } = countSides(code)
    expect(right).toEqual(left)
  })
})
