import { applyTextColor } from './applyTextColor.js'
import { FIELD_ID } from './fieldId.js'
import { MENU_COLORS } from './menuColors.js'

const PREFIX = 'color-'

// Text colours from the editor's menu take the picker's colours. A name we
// have no colour for is left to the editor's own action.
export function menuColorHandler(event) {
  const id = event.detail?.id
  if (typeof id !== 'string' || !id.startsWith(PREFIX)) return
  const color = MENU_COLORS[id.slice(PREFIX.length)]
  if (!color) return
  event.preventDefault()
  const field = document.getElementById(FIELD_ID)
  if (field) applyTextColor(field, color)
}
