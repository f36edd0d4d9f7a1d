// How long the palette data checks take: every formula of the three data
// files through both engines. Run with `npx vitest bench tests/web/formulaData`.
import { readFileSync } from 'node:fs'
import { bench } from 'vitest'
import { findProblems, mathjaxProblems, mathliveProblems } from './typesetCheck.js'

const read = (name) =>
  JSON.parse(readFileSync(new URL(`../../../web/public/formulaData/${name}`, import.meta.url), 'utf8'))
const formulas = [
  ...read('formulaClassificationData.json').flatMap((record) => [
    record.lab,
    ...(record.dataList ?? []).flatMap((sub) => sub.list.map((t) => t.latex)),
  ]),
  ...read('symbolData_generated.json').flatMap((category) =>
    category.groups.flatMap((group) => group.items.map((item) => item.code)),
  ),
  ...read('latex_form.json').flatMap((group) => group.items.flatMap((item) => item.data.map((entry) => entry.code))),
]

const options = { time: 0, iterations: 3, warmupIterations: 1 }
bench(
  `both engines, ${formulas.length} formulas`,
  () => {
    findProblems(formulas)
  },
  options,
)
bench(
  `MathJax alone, ${formulas.length} formulas`,
  () => {
    formulas.forEach(mathjaxProblems)
  },
  options,
)
bench(
  `MathLive alone, ${formulas.length} formulas`,
  () => {
    formulas.forEach(mathliveProblems)
  },
  options,
)
