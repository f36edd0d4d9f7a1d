import { copyHandler } from './copyRewrite.js'
import { FIELD_ID } from './fieldId.js'
import { menuColorHandler } from './menuColorHandler.js'
import { menuStyleHandler } from './menuStyle.js'
import { selectionFlag } from './selectionFlag.js'
import { spaceKeyHandler } from './spaceKey.js'

// Connects the editor field to the page: its text and selection flag go to
// the callbacks, and the space bar, the copy and some menu entries get our
// own behaviour. Attached once for the life of the page.
function addListener(onInput, onSelection) {
  const field = document.getElementById(FIELD_ID)
  if (!field) return

  let composing = false
  field.addEventListener('input', () => onInput(field.value))
  field.addEventListener('compositionstart', () => {
    composing = true
  })
  field.addEventListener('compositionend', () => {
    composing = false
  })
  field.addEventListener(
    'keydown',
    spaceKeyHandler(field, () => composing),
  )
  field.addEventListener('copy', copyHandler)
  field.addEventListener('selection-change', () => onSelection?.(selectionFlag(field)))
  field.addEventListener('blur', () => onSelection?.(false))
  field.addEventListener('menu-select', (event) => {
    menuStyleHandler(event)
    menuColorHandler(event)
  })
}

export default { addListener }
