import { expect, test } from 'vitest'
import { integralMacros } from '../../../web/src/mathjax/integralMacros.js'
import { formulaProblems } from '../formulaData/typesetCheck.js'

const commands = Object.keys(integralMacros).map((name) => `\\${name}`)

test.each(
  commands.flatMap((command) => [
    command,
    `${command}_{S}^{T} f\\,dS`,
    `${command}\\limits_{S} f`,
    `\\frac{${command}_{S} f}{x^{${command}_a}}`,
  ]),
)('%s typesets in the export and is known to the editor', (formula) => {
  expect(formulaProblems(formula)).toEqual([])
})

test('every integral keeps its own shape in the export', () => {
  const drawn = commands.map((command) => globalThis.MathJax.tex2svg(command).replace(/MJX-\d+-/g, ''))
  expect(new Set(drawn).size).toBe(commands.length)
})
