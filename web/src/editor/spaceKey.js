// The editor drops a typed blank in math mode; the space bar types LaTeX
// spacing instead: a thin space, or a thick one with Shift.
export function spaceKeyHandler(field, isComposing) {
  return (event) => {
    if (event.key !== ' ' && event.code !== 'Space') return
    // The input method owns the key while it composes (it picks a candidate).
    if (isComposing() || event.isComposing) return
    event.preventDefault()
    const text = event.shiftKey ? '\\;' : '\\,'
    try {
      insertSpacing(field, text)
    } catch {
      // The key is lost; there is nothing useful to tell the user.
    }
  }
}

function insertSpacing(field, text) {
  if (typeof field.insert === 'function') {
    field.insert(text)
  } else if (typeof field.executeCommand === 'function') {
    try {
      field.executeCommand(['insert', text])
    } catch {
      field.executeCommand('insert', text)
    }
  }
}
