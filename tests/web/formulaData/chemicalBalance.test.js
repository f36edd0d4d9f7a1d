import { describe, expect, test } from 'vitest'
import { countSides } from './chemicalBalance.js'

describe('countSides reads the notation of the library', () => {
  test.each([
    {
      input: '2\\text{H}_2\\text{O}_2 \\xrightarrow{\\text{MnO}_2} 2\\text{H}_2\\text{O} + \\text{O}_2 \\uparrow',
      left: { atoms: { H: 4, O: 4 }, charge: 0 },
      right: { atoms: { H: 4, O: 4 }, charge: 0 },
    },
    {
      input:
        '\\text{Fe}_2(\\text{SO}_4)_3 + 6\\text{NaOH} = 2\\text{Fe}(\\text{OH})_3 \\downarrow + 3\\text{Na}_2\\text{SO}_4',
      left: { atoms: { Fe: 2, H: 6, Na: 6, O: 18, S: 3 }, charge: 0 },
      right: { atoms: { Fe: 2, H: 6, Na: 6, O: 18, S: 3 }, charge: 0 },
    },
    {
      input:
        '\\text{CuSO}_4{\\cdot}5\\text{H}_2\\text{O} \\xrightarrow{\\triangle} \\text{CuSO}_4 + 5\\text{H}_2\\text{O}',
      left: { atoms: { Cu: 1, H: 10, O: 9, S: 1 }, charge: 0 },
      right: { atoms: { Cu: 1, H: 10, O: 9, S: 1 }, charge: 0 },
    },
    {
      input:
        '\\text{Cr}_2\\text{O}_7^{2-} + 6\\text{Fe}^{2+} + 14\\text{H}^+ = 2\\text{Cr}^{3+} + 6\\text{Fe}^{3+} + 7\\text{H}_2\\text{O}',
      left: { atoms: { Cr: 2, Fe: 6, H: 14, O: 7 }, charge: 24 },
      right: { atoms: { Cr: 2, Fe: 6, H: 14, O: 7 }, charge: 24 },
    },
    {
      input: '[\\text{Ag}(\\text{NH}_3)_2]^+ + 2\\text{H}^+ = \\text{Ag}^+ + 2\\text{NH}_4^+',
      left: { atoms: { Ag: 1, H: 8, N: 2 }, charge: 3 },
      right: { atoms: { Ag: 1, H: 8, N: 2 }, charge: 3 },
    },
    {
      input: '\\text{Cu} - 2\\text{e}^- = \\text{Cu}^{2+}',
      left: { atoms: { Cu: 1 }, charge: 2 },
      right: { atoms: { Cu: 1 }, charge: 2 },
    },
    {
      input: '2\\text{H}_2\\text{O} + 2\\text{e}^- = \\text{H}_2 \\uparrow {} + 2\\text{OH}^-',
      left: { atoms: { H: 4, O: 2 }, charge: -2 },
      right: { atoms: { H: 4, O: 2 }, charge: -2 },
    },
    {
      input:
        '\\text{Cu} + 2\\text{H}_2\\text{SO}_4(\\text{浓}) \\xrightarrow{\\triangle} \\text{CuSO}_4 + \\text{SO}_2 \\uparrow {} + 2\\text{H}_2\\text{O}',
      left: { atoms: { Cu: 1, H: 4, O: 8, S: 2 }, charge: 0 },
      right: { atoms: { Cu: 1, H: 4, O: 8, S: 2 }, charge: 0 },
    },
    {
      input: '\\text{N}_2 + 3\\text{H}_2 \\xrightleftharpoons[\\text{高温、高压}]{\\text{催化剂}} 2\\text{NH}_3',
      left: { atoms: { H: 6, N: 2 }, charge: 0 },
      right: { atoms: { H: 6, N: 2 }, charge: 0 },
    },
    {
      input:
        '\\text{C}_{12}\\text{H}_{22}\\text{O}_{11} + \\text{H}_2\\text{O} \\xrightarrow[\\triangle]{\\text{H}_2\\text{SO}_4 + x} 2\\text{C}_6\\text{H}_{12}\\text{O}_6',
      left: { atoms: { C: 12, H: 24, O: 12 }, charge: 0 },
      right: { atoms: { C: 12, H: 24, O: 12 }, charge: 0 },
    },
    {
      input: '\\text{NH}_3{\\cdot}\\text{H}_2\\text{O} \\rightleftharpoons \\text{NH}_4^+ + \\text{OH}^-',
      left: { atoms: { H: 5, N: 1, O: 1 }, charge: 0 },
      right: { atoms: { H: 5, N: 1, O: 1 }, charge: 0 },
    },
  ])('$input', ({ input, left, right }) => {
    expect(countSides(input)).toEqual({ left, right })
  })
})

test('an equation that does not balance shows which atoms differ', () => {
  const { left, right } = countSides('2\\text{H}_2 + \\text{O}_2 \\xrightarrow{\\text{点燃}} \\text{H}_2\\text{O}')
  expect(left.atoms).toEqual({ H: 4, O: 2 })
  expect(right.atoms).toEqual({ H: 2, O: 1 })
})

describe('countSides refuses what it cannot read', () => {
  test.each([
    { input: '\\text{Ca(OH)}_2 = \\text{CaO} + \\text{H}_2\\text{O}', why: 'brackets inside \\text' },
    { input: '2\\text{H}_2 + \\text{O}_2', why: 'no arrow' },
    { input: '\\text{A} = \\text{B} = \\text{C}', why: 'two arrows' },
    { input: '\\text{CI}_2 = 2\\text{Xy}', why: 'unknown element' },
    { input: '\\text{Na OH} = \\text{NaOH}', why: 'space in a species' },
    { input: '\\text{H}_1 = \\text{H}', why: 'subscript of one' },
    { input: '1\\text{H}_2 = \\text{H}_2', why: 'coefficient of one' },
    { input: '\\text{Fe}^{1+} = \\text{Fe}^+', why: 'charge of one written out' },
    { input: '\\text{Fe}^{3} = \\text{Fe}', why: 'charge without a sign' },
    { input: '\\text{Cu} - \\text{Zn} = \\text{Cu}', why: 'a species taken away' },
    { input: '\\text{H}_2 \\rightarrow \\text{H}_2', why: 'an arrow of another kind' },
    { input: '\\text{H}_2(\\text{s}) = \\text{H}_2', why: 'an unknown state note' },
    { input: '\\text{H}_2 \\xrightarrow{\\text{点燃} \\text{H}_2', why: 'unclosed condition' },
    { input: '\\text{H}_2 = \\text{H}_2 \\uparrow x', why: 'trailing text' },
    { input: '\\text{H}_2 = \\text{H}_2 \\uparrow {}', why: '{} after the last gas arrow' },
    { input: '\\text{H}_2 = \\text{H}_2 {} + \\text{H}_2', why: '{} without a gas arrow' },
    {
      input: '\\text{CuSO}_4 \\cdot 5\\text{H}_2\\text{O} = \\text{CuSO}_4{\\cdot}5\\text{H}_2\\text{O}',
      why: 'a hydrate dot spaced as an operator',
    },
    { input: '\\text{Cu}^{2+} + 2e^- = \\text{Cu}', why: 'an italic electron' },
  ])('$why', ({ input }) => {
    expect(() => countSides(input)).toThrow(SyntaxError)
  })
})
