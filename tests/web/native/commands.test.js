import { afterEach, describe, expect, test, vi } from 'vitest'
import { invoke } from '../../../web/src/native/channel.js'
import { commands, getStartupLatex } from '../../../web/src/native/commands.js'

vi.mock('../../../web/src/native/channel.js', () => ({ invoke: vi.fn() }))

afterEach(() => {
  vi.restoreAllMocks()
  invoke.mockReset()
})

describe('saveSvg', () => {
  test('sends save_svg with svg and latex and resolves with the path', async () => {
    invoke.mockResolvedValue('/out/a.svg')
    await expect(commands.saveSvg('<svg/>', 'x')).resolves.toBe('/out/a.svg')
    expect(invoke).toHaveBeenCalledExactlyOnceWith('save_svg', { svg: '<svg/>', latex: 'x' })
  })

  test('a rejection is logged and thrown with the prefix', async () => {
    invoke.mockRejectedValue('没传路径')
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    await expect(commands.saveSvg('<svg/>', 'x')).rejects.toThrow(new Error('保存SVG失败: 没传路径'))
    expect(error).toHaveBeenCalledExactlyOnceWith('保存SVG失败:', '没传路径')
  })
})

describe('getStartupLatex', () => {
  test('asks get_startup_latex with no arguments and passes a rejection on unchanged', async () => {
    invoke.mockResolvedValueOnce(' x')
    await expect(getStartupLatex()).resolves.toBe(' x')
    expect(invoke).toHaveBeenCalledWith('get_startup_latex', {})
    invoke.mockRejectedValueOnce('gone')
    await expect(getStartupLatex()).rejects.toBe('gone')
  })
})
