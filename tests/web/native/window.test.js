import { afterEach, describe, expect, test, vi } from 'vitest'
import { invoke } from '../../../web/src/native/invoke.js'
import { mainWindow } from '../../../web/src/native/window.js'

vi.mock('../../../web/src/native/invoke.js', () => ({ invoke: vi.fn() }))

afterEach(() => {
  vi.restoreAllMocks()
  invoke.mockReset()
})

describe('handle for window main', () => {
  test('making it sends nothing', () => {
    mainWindow()
    expect(invoke).not.toHaveBeenCalled()
  })

  test.each([
    { method: 'close', command: 'plugin:window|close', failure: '关闭窗口失败:' },
    { method: 'minimize', command: 'plugin:window|minimize', failure: '最小化窗口失败:' },
  ])('$method sends $command for main; a refusal only reaches the console', async ({ method, command, failure }) => {
    invoke.mockRejectedValue('not allowed')
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    await mainWindow()[method]()
    expect(invoke).toHaveBeenCalledExactlyOnceWith(command, { label: 'main' })
    expect(error).toHaveBeenCalledExactlyOnceWith(failure, 'not allowed')
  })
})
