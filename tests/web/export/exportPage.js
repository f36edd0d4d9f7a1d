import { vi } from 'vitest'

// The editor field as the exports read it: an element with the id and a value.
export function showField(value) {
  document.body.innerHTML = ''
  const field = document.createElement('div')
  field.id = 'demo-field'
  field.value = value
  document.body.append(field)
}

// The console lines of a run, kept from the test output.
export function quietConsole() {
  return {
    log: vi.spyOn(console, 'log').mockImplementation(() => {}),
    warn: vi.spyOn(console, 'warn').mockImplementation(() => {}),
    error: vi.spyOn(console, 'error').mockImplementation(() => {}),
  }
}
