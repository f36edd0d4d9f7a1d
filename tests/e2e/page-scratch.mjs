import { startApp, until, sleep } from './helpers.js'
const app = await startApp({ args: [] })
try {
  await until(() => app.driver.executeScript('return document.getElementById("demo-field")?.value'), 'field')
  for (let i = 0; i < 4; i++) {
    const s = await app.driver.executeScript(`return [...document.fonts].filter(f => f.family.includes('Main')).map(f => f.family + ' ' + f.style + ' ' + f.weight + ' ' + f.status).join('; ') + ' | ' + performance.getEntriesByType('resource').filter(e => /woff|ttf|fonts/.test(e.name)).map(e => e.name.split('/').slice(-2).join('/') + ':' + Math.round(e.responseEnd)).join(' ')`)
    console.log(i, s)
    await sleep(1500)
  }
  await app.screenshot('scratch')
} finally { await app.quit() }
