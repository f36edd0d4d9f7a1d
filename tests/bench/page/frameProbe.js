// Starts of a program timed from outside, on the X server, by frame_probe:
// nothing is asked of the program while it starts.
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'

const run = promisify(execFile)

/** Runs frame_probe with `args` over the program; its JSON answer. */
export async function probeRun(probe, { binary, argv, env }, ...args) {
  const { stdout } = await run(probe, [...args, '--', binary, ...argv], {
    env: { ...process.env, ...env },
    maxBuffer: 1 << 20,
  })
  return JSON.parse(stdout)
}
