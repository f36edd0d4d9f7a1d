import { describe, expect, test } from 'vitest'
import { literalsToJson } from '../../tools/vite/fontDataAsJson.js'

const run = (code) => new Function('exports', `${code}; return exports`)({})

describe('literalsToJson', () => {
  test.each([
    ['plain data', 'exports.a = ({ 0x21: [.716, 0, .278, { ic: .1 }], 0x22: "M0 0Z" });'],
    [
      'quotes, backslashes and braces inside strings',
      `exports.a = { 1: 'it\\'s {', 2: "\\u2272\\u0338 }", 3: '\\\\' };`,
    ],
    ['nested arrays', 'exports.a = { 1: [[1, 2], [3, [4]]], 2: [] };'],
  ])('%s: parsed at run time into the same value', (_, code) => {
    const out = literalsToJson(code, 10)
    expect(out).toContain('JSON.parse(')
    expect(run(out)).toEqual(run(code))
  })

  test.each([
    ['names a variable', 'var V = 1; exports.a = { 1: V, 2: "xxxxxxxxxxxx" };'],
    ['holds a function', 'exports.a = { 1: function () { return 2 }, 2: "xxxxxxxx" };'],
    ['small', 'exports.a = { 1: 2 };'],
  ])('a literal that %s stays', (_, code) => {
    expect(literalsToJson(code, 20)).toBe(code)
  })
})
