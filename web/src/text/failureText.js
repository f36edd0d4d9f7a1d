// What the user is shown of a failure: an Error's message, or the rejected
// value itself (the channel rejects with the command's error text).
export function failureText(failure) {
  return failure instanceof Error ? failure.message : failure
}
