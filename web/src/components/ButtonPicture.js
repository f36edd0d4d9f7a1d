import { h } from 'vue'

// The markup Element Plus 2.3.14 renders for a plain ElButton with a default
// slot, made without a component instance: a palette shows many such
// buttons at start, and their instances are made later, in idle slots. A
// functional component, so it costs no instance of its own; the page's
// test compares it with the library's markup, so an upgrade that changes
// the button fails there first. Class and listeners fall through.
export default function ButtonPicture(props, { slots }) {
  return h('button', { 'aria-disabled': 'false', type: 'button', class: 'el-button' }, [
    h('span', { class: '' }, slots.default?.()),
  ])
}
