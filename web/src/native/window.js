import { invoke } from './invoke.js'

const LABEL = 'main'

// The handle for window `main`, the page's only window. Making it sends
// nothing. The page does not wait for its requests, so a refusal by the
// shell only reaches the console.
export function mainWindow() {
  const request = (command, failure) =>
    invoke(`plugin:window|${command}`, { label: LABEL }).catch((error) => console.error(failure, error))
  return {
    close: () => request('close', '关闭窗口失败:'),
    minimize: () => request('minimize', '最小化窗口失败:'),
  }
}
