// shown_name.js — a file's name as the page shows it in its text: escaped as picvue's messages escape one.

// A name as the page shows it, as picvue's messages show one: a backslash as \\, and control
// characters (C0, DEL, C1, the direction overrides, which would show the name other than it is)
// as the \xNN of their UTF-8 bytes.
export function shownName(name) {
  let text = '';
  for (const character of name) {
    const code = character.codePointAt(0);
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f) || (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069)) {
      for (const b of new TextEncoder().encode(character)) text += '\\x' + b.toString(16).padStart(2, '0').toUpperCase();
    } else {
      text += character === '\\' ? '\\\\' : character;
    }
  }
  return text;
}
