import { FIELD_ID } from '../editor/fieldId.js'
import { isBlank } from '../text/isBlank.js'

// The editor's formula as it stands, or null once the user has been asked
// for one because the field is blank.
export function formulaToExport() {
  const formula = document.getElementById(FIELD_ID)?.value || ''
  if (!isBlank(formula)) return formula
  console.warn('没有输入LaTeX公式')
  alert('请输入LaTeX公式')
  return null
}
