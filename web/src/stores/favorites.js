import { defineStore } from 'pinia'
import { toRaw } from 'vue'
import { commands } from '../native/commands.js'
import { listWithout, occurrenceOf, withoutFavorite } from './withoutFavorite.js'

// The start-up load of each store while it runs: a name to add is checked
// against the list once that has arrived.
const loading = new WeakMap()

// What the file held when this page last read or wrote it, as far as the
// page can tell: an empty list when it was missing or could not be read. It
// may differ from the page's list, which never shows what another instance
// added. Kept outside the state: nothing draws it.
const fileLists = new WeakMap()

// The deletion whose write to the file each store runs last.
const deleting = new WeakMap()

// Another instance saved since the page last read or wrote the file. With
// several instances saving without a pause, one try in ten may get through;
// each takes a few milliseconds, so a thousand in a row mean one that never
// ends.
const REMOVE_ATTEMPTS = 1000
// The native refusal's text.
const changedMeanwhile = (failure) => failure.message.endsWith(' changed since it was last read')

// Another instance held the file's lock for the whole wait: nothing was
// written, so the same save goes again. The window draws between tries; a
// holder that keeps the lock through them all is stuck, and the user hears.
const BUSY_ATTEMPTS = 3
const busy = (failure) => / is busy: another program kept it locked for \d+ ms$/.test(failure.message)
async function untilNotBusy(save) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await save()
    } catch (failure) {
      if (!busy(failure) || attempt === BUSY_ATTEMPTS) throw failure
    }
  }
}

// The file gets what it held at the page's last read or write, less the
// entry. The native side refuses that write when the file changed since
// (another instance saved, or the user edited it); the file is then read
// again and only that entry taken out of what it holds, so that favourites
// another instance added are kept. A file that is missing (it reads as
// empty) or cannot be read gets what the popover shows: the page's list.
async function writeWithout(store, entry, occurrence) {
  let stored = fileLists.get(store) ?? []
  for (let attempt = 1; ; attempt++) {
    const kept = stored.length ? withoutFavorite(stored, entry, occurrence) : [...toRaw(store.favorites)]
    if (kept === stored) return
    try {
      await untilNotBusy(() => commands.saveAllFavorites(kept))
      fileLists.set(store, kept)
      return
    } catch (failure) {
      if (!changedMeanwhile(failure) || attempt === REMOVE_ATTEMPTS) throw failure
    }
    stored = await commands.loadFavorites().catch(() => [])
    fileLists.set(store, stored)
  }
}

// The user's favourites while the page runs; every change goes to the file.
export const useFavoritesStore = defineStore('favorites', {
  state: () => ({ favorites: [] }),
  actions: {
    async load() {
      const list = commands.loadFavorites()
      loading.set(this, list)
      fileLists.set(this, [])
      this.favorites = await list
      fileLists.set(this, [...toRaw(this.favorites)])
    },

    // Names are compared exactly: case and blanks count. The entry joins the
    // list only once the file holds it.
    async add(name, latex) {
      await loading.get(this)?.catch(() => {}) // a failed load has been logged
      if (this.favorites.some((entry) => entry.name === name)) throw new Error('公式名称已存在')
      await untilNotBusy(() => commands.saveFavorite(name, latex))
      const entry = { name, latex }
      this.favorites.push(entry)
      fileLists.get(this)?.push(entry)
    },

    // The entry leaves the list at once; the file follows, one deletion
    // after another, so that each starts from what the one before wrote.
    async remove(index) {
      const entry = toRaw(this.favorites[index])
      if (!entry) return
      await null // a second call in the same turn (two clicks on one entry) finds it gone
      const list = toRaw(this.favorites)
      const at = list.indexOf(entry)
      if (at < 0) return
      const occurrence = occurrenceOf(list, at)
      this.favorites = listWithout(list, at)
      const written = (deleting.get(this) ?? Promise.resolve())
        .catch(() => {}) // that deletion's caller has its failure
        .then(() => writeWithout(this, entry, occurrence))
      deleting.set(this, written)
      await written
    },

    async saveAll() {
      const list = [...toRaw(this.favorites)]
      await commands.saveAllFavorites(list)
      fileLists.set(this, list)
    },
  },
})
