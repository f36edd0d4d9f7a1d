import { FIELD_ID } from './fieldId.js'
import { selectionFlag } from './selectionFlag.js'

const STYLE_COMMANDS = {
  'variant-style-up': '\\mathrm',
  'variant-style-italic': '\\mathit',
}

// Upright and italic from the editor's menu become \mathrm{} and \mathit{}
// groups around the selection, which any LaTeX reader understands.
export function menuStyleHandler(event) {
  const command = STYLE_COMMANDS[event.detail?.id]
  if (!command) return
  event.preventDefault()
  const field = document.getElementById(FIELD_ID)
  if (!field) return
  const bare = `${command}{}`
  const selected = selectionFlag(field)
  const latex = selected ? selectedLatex(field) : ''
  try {
    if (selected && latex) insertText(field, `${command}{${latex}}`, { selectionMode: 'item' })
    else if (selected) insertText(field, bare)
    else insertText(field, bare, { selectionMode: 'item' }, { stepBack: true })
  } catch (error) {
    console.error('应用样式失败:', error)
    try {
      insertText(field, bare)
    } catch (fallbackError) {
      console.error('降级插入也失败:', fallbackError)
    }
  }
}

function selectedLatex(field) {
  if (typeof field.getValue !== 'function') return ''
  try {
    return field.getValue(field.selection, 'latex') ?? ''
  } catch (error) {
    console.warn('获取选中文本失败，将直接插入命令:', error)
    return ''
  }
}

function insertText(field, text, options, { stepBack = false } = {}) {
  if (typeof field.insert === 'function') {
    if (options) field.insert(text, options)
    else field.insert(text)
    return
  }
  field.executeCommand(['insert', text])
  if (stepBack) {
    try {
      // Back into the new group, as insert's item mode would leave it.
      field.executeCommand(['move', 'backward'])
    } catch {
      // The command is in; only the caret stays behind it.
    }
  }
}
