import { createPinia, setActivePinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import { toRaw } from 'vue'
import { invoke } from '../../../web/src/native/invoke.js'
import { useFavoritesStore } from '../../../web/src/stores/favorites.js'

vi.mock('../../../web/src/native/invoke.js', () => ({ invoke: vi.fn() }))

// A native side with the favourites file in memory: a list, null when
// missing, a text when damaged. `refuse` names commands that reject with
// their error text (a list: one text a call, then the command runs); `log` records each call with the page's list as it stood
// when the call went out. As the native side does, a whole-list save is
// refused when the file changed since the page last read or wrote it;
// `meanwhile` holds changes that another instance makes right after each of
// the page's reads.
let file
let known
let refuse
let log
let meanwhile
let store
const copy = (value) => (value === undefined ? undefined : JSON.parse(JSON.stringify(value)))
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b)
const DAMAGED = '解析JSON失败: EOF while parsing a list at line 1 column 15'
const CHANGED = '写入文件失败: /home/u/.config/Varnelle/favorite.json changed since it was last read'
const BUSY = '写入文件失败: /home/u/.config/Varnelle/favorite.json is busy: another program kept it locked for 1000 ms'

function fakeNative(cmd, args) {
  log.push({ cmd, args: copy(args), list: copy(store.favorites) })
  const refusal = Array.isArray(refuse[cmd]) ? refuse[cmd].shift() : refuse[cmd]
  if (refusal) return Promise.reject(refusal)
  if (cmd === 'load_favorites') {
    known = copy(file)
    const answer = typeof file === 'string' ? Promise.reject(DAMAGED) : Promise.resolve(copy(file ?? []))
    meanwhile.shift()?.()
    return answer
  }
  if (cmd === 'save_favorite') {
    const mirrored = same(known, file)
    file.push({ name: args.name, latex: args.latex })
    if (mirrored) known = copy(file)
  }
  if (cmd === 'save_all_favorites') {
    if (known !== undefined && !same(known, file)) return Promise.reject(CHANGED)
    file = copy(args.favorites)
    known = copy(file)
  }
  return Promise.resolve(null)
}

const record = (name, latex = `\\${name}`) => ({ name, latex })

beforeEach(() => {
  setActivePinia(createPinia())
  store = useFavoritesStore()
  file = []
  known = undefined
  refuse = {}
  log = []
  meanwhile = []
  invoke.mockImplementation(fakeNative)
  vi.spyOn(console, 'error').mockImplementation(() => {})
})
afterEach(() => {
  vi.restoreAllMocks()
  invoke.mockReset()
})

async function loaded(records) {
  file = copy(records)
  await store.load()
  log = []
}

describe('load', () => {
  test('starts empty, then holds the file in its order', async () => {
    expect(store.favorites).toEqual([])
    await loaded([record('b'), record('a')])
    expect(store.favorites).toEqual([record('b'), record('a')])
  })

  test('a failure leaves the list as it was and propagates with its prefix', async () => {
    refuse.load_favorites = '解析JSON失败: EOF while parsing a value at line 1 column 0'
    await expect(store.load()).rejects.toThrow(
      '加载收藏失败: 解析JSON失败: EOF while parsing a value at line 1 column 0',
    )
    expect(store.favorites).toEqual([])
  })
})

describe('add', () => {
  test('while the start-up load runs, a name is checked against the list it brings', async () => {
    file = [record('stored')]
    let answer
    invoke.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)))
    const loading = store.load()
    const adding = store.add('stored', 'x')
    answer(copy(file))
    await loading
    await expect(adding).rejects.toThrow('公式名称已存在')
    expect(file).toEqual([record('stored')])
    expect(store.favorites).toEqual([record('stored')])
  })

  // Exact comparison: case, inner and trailing blanks all make a new name.
  test.each([
    { stored: '二次', added: '二次', refused: true },
    { stored: 'Sum', added: 'sum', refused: false },
    { stored: 'a b', added: 'a  b', refused: false },
    { stored: 'x ', added: 'x', refused: false },
    { stored: 'x', added: ' x', refused: false },
    { stored: '', added: '', refused: true },
  ])('stored "$stored", adding "$added": refused $refused', async ({ stored, added, refused }) => {
    await loaded([record(stored, 'a')])
    const adding = store.add(added, 'b')
    if (refused) {
      await expect(adding).rejects.toThrow(new Error('公式名称已存在'))
      expect(log).toEqual([])
      expect(store.favorites).toEqual([record(stored, 'a')])
    } else {
      await adding
      expect(store.favorites).toEqual([record(stored, 'a'), record(added, 'b')])
      expect(file).toEqual(store.favorites)
    }
  })

  test('the file gets the entry first, the list after the save succeeded', async () => {
    await loaded([record('a')])
    await store.add('b', 'x^2')
    expect(log).toEqual([{ cmd: 'save_favorite', args: { name: 'b', latex: 'x^2' }, list: [record('a')] }])
    expect(store.favorites).toEqual([record('a'), { name: 'b', latex: 'x^2' }])
  })

  test('a refused save leaves list and file unchanged', async () => {
    await loaded([record('a')])
    refuse.save_favorite = '解析JSON失败: trailing characters at line 1 column 4'
    await expect(store.add('b', 'x')).rejects.toThrow(
      '保存收藏失败: 解析JSON失败: trailing characters at line 1 column 4',
    )
    expect(store.favorites).toEqual([record('a')])
    expect(file).toEqual([record('a')])
  })
})

describe('remove', () => {
  test('the entry leaves the list, then the file in one write of what it held less the entry', async () => {
    await loaded([record('a'), record('b'), record('c')])
    await store.remove(1)
    expect(log).toEqual([
      {
        cmd: 'save_all_favorites',
        args: { favorites: [record('a'), record('c')] },
        list: [record('a'), record('c')],
      },
    ])
    expect(store.favorites).toEqual([record('a'), record('c')])
    expect(file).toEqual([record('a'), record('c')])
  })

  test('two deletions, the second clicked before the first was written: both leave the file', async () => {
    await loaded([record('a'), record('b'), record('c')])
    await Promise.all([store.remove(0), store.remove(1)])
    expect(store.favorites).toEqual([record('c')])
    expect(file).toEqual([record('c')])
    expect(log.map(({ cmd }) => cmd)).toEqual(['save_all_favorites', 'save_all_favorites'])
  })

  test('two clicks on one entry before the file has answered remove it once', async () => {
    await loaded([record('a'), record('b'), record('c')])
    await Promise.all([store.remove(0), store.remove(0)])
    expect(store.favorites).toEqual([record('b'), record('c')])
    expect(file).toEqual([record('b'), record('c')])
  })

  // The popover remembers what it measured of each entry by the entry itself.
  test('the entries that stay are the same objects as before', async () => {
    await loaded([record('a'), record('b'), record('c')])
    const [a, , c] = store.favorites.map((entry) => toRaw(entry))
    await store.remove(1)
    expect(store.favorites.map((entry) => toRaw(entry))).toEqual([a, c])
    expect(toRaw(store.favorites[0])).toBe(a)
    expect(toRaw(store.favorites[1])).toBe(c)
  })

  test('removing the only entry writes the empty list', async () => {
    await loaded([record('a')])
    await store.remove(0)
    expect(log.at(-1).args).toEqual({ favorites: [] })
    expect(file).toEqual([])
  })

  test('favourites another instance added meanwhile stay in the file: refused, read, written again', async () => {
    await loaded([record('a'), record('b')])
    file.push(record('other'))
    await store.remove(0)
    expect(log.map(({ cmd, args }) => ({ cmd, args }))).toEqual([
      { cmd: 'save_all_favorites', args: { favorites: [record('b')] } },
      { cmd: 'load_favorites', args: {} },
      { cmd: 'save_all_favorites', args: { favorites: [record('b'), record('other')] } },
    ])
    expect(store.favorites).toEqual([record('b')])
    expect(file).toEqual([record('b'), record('other')])
  })

  // The page's list never shows what another instance added; the next
  // deletion starts from what the file held after the last write.
  test("after a deletion that kept another instance's favourite, the next one keeps it too, in one write", async () => {
    await loaded([record('a'), record('b'), record('c')])
    file.push(record('other'))
    await store.remove(0)
    log = []
    await store.remove(0)
    expect(log.map(({ cmd, args }) => ({ cmd, args }))).toEqual([
      { cmd: 'save_all_favorites', args: { favorites: [record('c'), record('other')] } },
    ])
    expect(store.favorites).toEqual([record('c')])
    expect(file).toEqual([record('c'), record('other')])
  })

  test('a favourite added by this page leaves the file with the next write', async () => {
    await loaded([record('a')])
    await store.add('b', 'x')
    await store.remove(1)
    expect(file).toEqual([record('a')])
    expect(log.map(({ cmd }) => cmd)).toEqual(['save_favorite', 'save_all_favorites'])
  })

  // What the file holds when the deletion reads it, and what stays.
  test.each([
    {
      name: 'same name, other formula: only the exact record goes',
      list: [record('a', 'x'), record('b')],
      index: 0,
      stored: [record('a', 'y'), record('a', 'x'), record('b')],
      expected: [record('a', 'y'), record('b')],
    },
    {
      name: 'identical records: the one at the same occurrence goes',
      list: [record('a'), record('b'), record('a')],
      index: 2,
      stored: [record('a'), record('b'), record('a')],
      expected: [record('a'), record('b')],
    },
    {
      name: 'fewer identical records than in the list: the last one goes',
      list: [record('a'), record('a')],
      index: 1,
      stored: [record('b'), record('a')],
      expected: [record('b')],
    },
  ])('$name', async ({ list, index, stored, expected }) => {
    await loaded(list)
    file = copy(stored)
    await store.remove(index)
    expect(file).toEqual(expected)
  })

  test('a record already gone from the file: refused, read, nothing written', async () => {
    await loaded([record('a'), record('b')])
    file = [record('b')]
    await store.remove(0)
    expect(log.map(({ cmd }) => cmd)).toEqual(['save_all_favorites', 'load_favorites'])
    expect(file).toEqual([record('b')])
  })

  test('save_all_favorites refused: the list lacks the entry, the file keeps it', async () => {
    await loaded([record('a'), record('b')])
    refuse.save_all_favorites = '写入文件失败: Permission denied (os error 13)'
    await expect(store.remove(0)).rejects.toThrow('保存收藏列表失败: 写入文件失败: Permission denied (os error 13)')
    expect(store.favorites).toEqual([record('b')])
    expect(file).toEqual([record('a'), record('b')])
  })

  test('after a failed write the entry stays in the file when the next deletion is written', async () => {
    await loaded([record('a'), record('b'), record('c')])
    refuse.save_all_favorites = '写入文件失败: Permission denied (os error 13)'
    await expect(store.remove(0)).rejects.toThrow('保存收藏列表失败: 写入文件失败: Permission denied (os error 13)')
    delete refuse.save_all_favorites
    await store.remove(0)
    expect(store.favorites).toEqual([record('c')])
    expect(file).toEqual([record('a'), record('c')])
  })

  // The deletion leaves on disk what the popover shows, whatever the file
  // held when it was read.
  test.each([
    { name: 'file removed: the list less the entry', stored: null, expected: [record('b'), record('c')] },
    { name: 'file damaged: the list less the entry', stored: '[{"name": "x"', expected: [record('b'), record('c')] },
    { name: 'file empty: the list less the entry', stored: [], expected: [record('b'), record('c')] },
    { name: 'file reads: only that entry leaves it', stored: [record('a'), record('d')], expected: [record('d')] },
  ])('$name', async ({ stored, expected }) => {
    await loaded([record('a'), record('b'), record('c')])
    file = copy(stored)
    await store.remove(0)
    expect(store.favorites).toEqual([record('b'), record('c')])
    expect(file).toEqual(expected)
  })

  // As the page last read it: the file is not read again when it is still so.
  test.each([
    { name: 'missing', stored: null, commands: ['save_all_favorites'] },
    { name: 'damaged', stored: '[{"name": "x"', commands: ['save_all_favorites'] },
  ])('file $name at the start and still: the list less the entry, in one write', async ({ stored, commands }) => {
    file = copy(stored)
    await store.load().catch(() => {})
    store.favorites = [record('a'), record('b')]
    log = []
    await store.remove(0)
    expect(log.map(({ cmd }) => cmd)).toEqual(commands)
    expect(file).toEqual([record('b')])
  })

  test('a file changed again between the read and the write is read again', async () => {
    await loaded([record('a'), record('b')])
    file.push(record('x'))
    meanwhile = [() => file.push(record('y'))]
    await store.remove(0)
    expect(log.map(({ cmd }) => cmd)).toEqual(
      ['save_all_favorites', ...Array(2).fill(['load_favorites', 'save_all_favorites'])].flat(),
    )
    expect(file).toEqual([record('b'), record('x'), record('y')])
  })

  test('a file that changes at every read: the deletion gives up with the refusal', async () => {
    await loaded([record('a'), record('b')])
    file.push(record('x'))
    meanwhile = Array.from({ length: 1100 }, (_, i) => () => file.push(record(`x${i}`)))
    await expect(store.remove(0)).rejects.toThrow(`保存收藏列表失败: ${CHANGED}`)
    expect(log.filter(({ cmd }) => cmd === 'save_all_favorites')).toHaveLength(1000)
    expect(store.favorites).toEqual([record('b')])
    expect(file[0]).toEqual(record('a'))
  }, 30_000) // a thousand tries: seconds on a busy machine

  test('another failure is not tried again', async () => {
    await loaded([record('a'), record('b')])
    refuse.save_all_favorites = '写入文件失败: No space left on device (os error 28)'
    await expect(store.remove(0)).rejects.toThrow(
      '保存收藏列表失败: 写入文件失败: No space left on device (os error 28)',
    )
    expect(log.map(({ cmd }) => cmd)).toEqual(['save_all_favorites'])
  })

  test('an index outside the list sends nothing', async () => {
    await loaded([record('a')])
    await store.remove(1)
    await store.remove(-1)
    expect(log).toEqual([])
    expect(store.favorites).toEqual([record('a')])
  })
})

// A busy lock wrote nothing: the same save goes again, a few times.
describe.each([
  { action: 'add', cmd: 'save_favorite', prefix: '保存收藏失败', act: () => store.add('b', 'x'), after: ['a', 'b'] },
  { action: 'remove', cmd: 'save_all_favorites', prefix: '保存收藏列表失败', act: () => store.remove(0), after: [] },
])('$action while another instance holds the lock', ({ cmd, prefix, act, after }) => {
  test('busy twice, then written', async () => {
    await loaded([record('a')])
    refuse[cmd] = [BUSY, BUSY]
    await act()
    expect(log.map((call) => call.cmd)).toEqual([cmd, cmd, cmd])
    expect(file.map(({ name }) => name)).toEqual(after)
  })

  test('busy at every try: the failure after three, the file as it was', async () => {
    await loaded([record('a')])
    refuse[cmd] = BUSY
    await expect(act()).rejects.toThrow(`${prefix}: ${BUSY}`)
    expect(log.map((call) => call.cmd)).toEqual([cmd, cmd, cmd])
    expect(file).toEqual([record('a')])
  })
})

test('saveAll sends the whole current list', async () => {
  await loaded([record('a'), record('b')])
  await store.saveAll()
  expect(log).toEqual([
    { cmd: 'save_all_favorites', args: { favorites: [record('a'), record('b')] }, list: [record('a'), record('b')] },
  ])
})
