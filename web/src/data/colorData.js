import { loadFormulaData } from './formulaData.js'

// The picker's sixteen colours, as { color, code } entries in swatch order.
export function loadColorData() {
  return loadFormulaData('formulaSelectColorData.json')
}
