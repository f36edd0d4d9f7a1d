import { readFileSync } from 'node:fs'
import { describe, expect, test } from 'vitest'
import { findProblems } from './typesetCheck.js'

const file = new URL('../../../web/public/formulaData/symbolData_generated.json', import.meta.url)
const text = readFileSync(file, 'utf8')
const categories = JSON.parse(text)
const groups = categories.flatMap((category) => category.groups)
const items = groups.flatMap((group) => group.items)
const groupNamed = (label) => groups.find((group) => group.groupLabel === label)

const layout = [
  ['基础数学', [['基础数学', 59]]],
  ['字母类符号', [['字母类符号', 39]]],
  [
    '运算符',
    [
      ['常用二元运算符', 18],
      ['常用关系运算符', 37],
      ['基本N元运算符', 19],
      ['高级二元运算符', 37],
      ['高级关系运算符', 48],
    ],
  ],
  ['箭头', [['箭头', 42]]],
  [
    '希腊字母',
    [
      ['小写', 30],
      ['大写', 24],
    ],
  ],
  ['求反运算符', [['求反关系运算符', 37]]],
  [
    '手写体',
    [
      ['手写体', 52],
      ['花体', 52],
      ['双线', 52],
    ],
  ],
]

// Capitals that share their shape with a Latin letter have no command of their
// own: the code is the Greek letter, never the Latin look-alike.
const greekCapitalCodes = [
  ['Alpha', '\u0391'],
  ['Beta', '\u0392'],
  ['Gamma', '\\Gamma'],
  ['Delta', '\\Delta'],
  ['Epsilon', '\u0395'],
  ['Zeta', '\u0396'],
  ['Eta', '\u0397'],
  ['Theta', '\\Theta'],
  ['Iota', '\u0399'],
  ['Kappa', '\u039A'],
  ['Lambda', '\\Lambda'],
  ['Mu', '\u039C'],
  ['Nu', '\u039D'],
  ['Xi', '\\Xi'],
  ['Omicron', '\u039F'],
  ['Pi', '\\Pi'],
  ['Rho', '\u03A1'],
  ['Sigma', '\\Sigma'],
  ['Tau', '\u03A4'],
  ['Upsilon', '\\Upsilon'],
  ['Phi', '\\Phi'],
  ['Chi', '\u03A7'],
  ['Psi', '\\Psi'],
  ['Omega', '\\Omega'],
]

const LATIN = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz']

describe('symbolData_generated.json', () => {
  test('is pretty-printed with two spaces and LF line ends', () => {
    expect(text).toBe(JSON.stringify(categories, null, 2) + '\n')
  })

  test('holds the seven categories in order, with their groups and counts', () => {
    const shape = categories.map((category) => [
      category.category,
      category.groups.map((group) => [group.groupLabel, group.items.length]),
    ])
    expect(shape).toEqual(layout)
    expect(items).toHaveLength(546)
  })

  test('records keep their fields in order, all of them non-empty text', () => {
    for (const category of categories) {
      expect(Object.keys(category)).toEqual(['category', 'groups'])
      for (const group of category.groups) expect(Object.keys(group)).toEqual(['groupLabel', 'items'])
    }
    for (const item of items) {
      expect(Object.keys(item)).toEqual(['symbol', 'name', 'code'])
      expect(
        Object.values(item).every((value) => typeof value === 'string' && value.trim() !== ''),
        item.code,
      ).toBe(true)
      expect(item.symbol, item.code).not.toMatch(/[\\\s{}]/)
    }
  })

  test('the first symbol is plus-minus', () => {
    expect(items[0]).toEqual({ symbol: '±', name: '正负', code: '\\pm' })
  })

  test('no symbol twice in one group', () => {
    for (const group of groups) {
      const symbols = group.items.map((item) => item.symbol)
      const twice = symbols.filter((symbol, i) => symbols.indexOf(symbol) !== i)
      expect(twice, group.groupLabel).toEqual([])
    }
  })

  test('no symbol twice in one category', () => {
    for (const category of categories) {
      const symbols = category.groups.flatMap((group) => group.items.map((item) => item.symbol))
      expect(
        symbols.filter((symbol, i) => symbols.indexOf(symbol) !== i),
        category.category,
      ).toEqual([])
    }
  })

  // Chinese geometry writes similarity ∽ and congruence ≌.
  test('相似于 is ∽ and 全等于 is ≌ wherever they stand', () => {
    const named = (name) => items.filter((item) => item.name === name).map((item) => [item.symbol, item.code])
    expect(named('相似于')).toEqual([
      ['∽', '\\backsim'],
      ['∽', '\\backsim'],
    ])
    expect(named('全等于')).toEqual([
      ['≌', '≌'],
      ['≌', '≌'],
    ])
  })

  test('no code twice in one group', () => {
    for (const group of groups) {
      const codes = group.items.map((item) => item.code)
      expect(new Set(codes).size, group.groupLabel).toBe(codes.length)
    }
  })

  test('names are Chinese, except the letter names of the Greek letters', () => {
    const greek = new Set([...groupNamed('小写').items, ...groupNamed('大写').items])
    const notChinese = items.filter((item) => !greek.has(item) && !/\p{Script=Han}/u.test(item.name))
    expect(notChinese).toEqual([])
  })

  test('Greek capitals use their command or else the Greek letter itself', () => {
    expect(groupNamed('大写').items.map((item) => [item.name, item.code])).toEqual(greekCapitalCodes)
    for (const item of groupNamed('大写').items) expect(item.symbol).toMatch(/^[\u0391-\u03A9]$/)
  })

  test.each([
    ['手写体', 'mathcal'],
    ['花体', 'mathfrak'],
    ['双线', 'mathbb'],
  ])('%s holds the capital then the small Latin letters in \\%s', (label, command) => {
    expect(groupNamed(label).items.map((item) => item.code)).toEqual(LATIN.map((letter) => `\\${command}{${letter}}`))
  })

  // Unicode's styled alphabets, capitals then small letters; the letters that
  // were encoded earlier stand in the letterlike block instead (ℬ, ℭ, ℂ, ...).
  test.each([
    ['手写体', 0x1d49c],
    ['花体', 0x1d504],
    ['双线', 0x1d538],
  ])('each %s symbol is its letter in that style', (label, first) => {
    const symbols = groupNamed(label).items.map((item) => item.symbol)
    expect(symbols.map((symbol) => symbol.normalize('NFKC'))).toEqual(LATIN)
    const outside = symbols.filter((symbol, i) => {
      const point = symbol.codePointAt(0)
      return [...symbol].length !== 1 || (point !== first + i && !(point >= 0x2100 && point <= 0x214f))
    })
    expect(outside).toEqual([])
  })

  test('negated relations have their own command or \\not before the relation', () => {
    const forms = groupNamed('求反关系运算符').items.map((item) => item.code)
    expect(forms.filter((code) => !/^\\(not\\)?[a-zA-Z]+$/.test(code))).toEqual([])
    expect(forms).toEqual(expect.arrayContaining(['\\nless', '\\not\\equiv']))
  })

  test('every code typesets and converts cleanly', () => {
    expect(findProblems(items.map((item) => item.code))).toEqual([])
  }, 60000)
})
