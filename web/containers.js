// containers.js — Color Computer floppy images and zip archives opened into the pictures inside:
// a floppy image by the module's own disk reader (the host's, compiled in), a zip by its central
// directory and the browser's DecompressionStream, a zip of floppy images of pictures too.

const DISK_IMAGE = /\.(dsk|jvc|vdk|dmk)$/i;
const ZIP = /\.zip$/i;
const PICTURE = /\.mge$/i;
const MEMBER_LIMIT = 64 * 1024 * 1024;    // bytes unpacked of one member
const ARCHIVE_LIMIT = 512 * 1024 * 1024;  // bytes taken out of one opened file, nested containers' included
const COUNT_LIMIT = 4096;                // members taken out of one opened file, nested containers' included
const DEPTH_LIMIT = 4;                    // containers inside containers

// What one opened file may still give: `bytes` and `members` left, `over` the line that ended it.
function freshBudget() {
  return { bytes: ARCHIVE_LIMIT, members: COUNT_LIMIT, over: null };
}

// Takes `members` members and `size` bytes out of `budget`: false (with its line in budget.over)
// past a limit.
function charge(budget, members, size) {
  budget.members -= members;
  budget.bytes -= size;
  if (budget.members < 0) budget.over = `holds more than ${COUNT_LIMIT} members, those inside its containers counted; the rest is not read`;
  else if (budget.bytes < 0) budget.over = archiveRefusal();
  return budget.over === null;
}

function archiveRefusal() {
  return `unpacks to more than ${ARCHIVE_LIMIT >> 20} MiB (a zip bomb?); the rest is not read`;
}

// True when `name` says floppy image or zip archive.
export function isContainer(name) {
  return DISK_IMAGE.test(name) || ZIP.test(name);
}

// The pictures of the floppy image `bytes`, read by the module (`module`: its exports `core` and
// the page's `bytesAt` and `cString`), each taken out of `budget`: each { name, bytes } or
// { name, bytes: null, error }.
function diskPictures(module, name, bytes, budget) {
  const { core, bytesAt, cString } = module;
  const room = core.picvue_file_buffer(bytes.length);
  if (room === 0 && bytes.length > 0) return [{ name, bytes: null, error: 'too large for the page' }];
  bytesAt(room, bytes.length).set(bytes);
  if (core.picvue_disk_open(bytes.length) !== 0) return [{ name, bytes: null, error: cString(core.picvue_disk_fault_text()) }];
  const found = [];
  for (let slot = 0; slot < core.picvue_disk_slots(); slot++) {
    const pointer = core.picvue_disk_name(slot);
    if (pointer === 0 || core.picvue_disk_is_picture(slot) === 0) continue;
    const member = `${name}:${cString(pointer)}`;
    const size = core.picvue_disk_read(slot);
    if (!charge(budget, 1, Math.max(size, 0))) {
      found.push({ name: member, bytes: null, error: budget.over });
      break;
    }
    found.push(size < 0 ? { name: member, bytes: null, error: cString(core.picvue_disk_fault_text()) }
      : { name: member, bytes: bytesAt(core.picvue_disk_file_bytes(), size).slice() });
  }
  return found.length > 0 ? found : [{ name, bytes: null, error: 'no MGE pictures in it' }];
}

// Why a member's name is refused: absolute, or climbing out of the archive; null when it is not.
function refusal(name) {
  if (name === '') return 'refused: it has no name';
  if (/^[/\\]/.test(name) || /^.:/.test(name)) return 'refused: its name is absolute';
  if (name.split(/[/\\]/).includes('..')) return 'refused: its name climbs out of the archive';
  return null;
}

// `data` inflated (raw deflate), refused past `limit` bytes with the line `tooMuch`.
async function inflate(data, limit, tooMuch) {
  const reader = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      await reader.cancel();
      throw new Error(tooMuch);
    }
    chunks.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

// The members of the zip `bytes` by its central directory: { name, encrypted, method, data }.
function zipDirectory(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let at = bytes.length - 22; at >= 0 && at >= bytes.length - 22 - 65535; at--) {
    if (view.getUint32(at, true) === 0x06054b50) { end = at; break; }
  }
  if (end < 0) throw new Error('cannot be read as a zip archive (no end of its central directory)');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const members = [];
  for (let i = 0; i < count; i++) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) throw new Error('its central directory is corrupt');
    const flags = view.getUint16(at + 8, true), method = view.getUint16(at + 10, true);
    const packed = view.getUint32(at + 20, true);
    const nameLength = view.getUint16(at + 28, true), extra = view.getUint16(at + 30, true), comment = view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extra + comment;
    if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) throw new Error('its central directory is corrupt');
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (start + packed > bytes.length) throw new Error('its central directory is corrupt');
    members.push({ name, encrypted: (flags & 1) !== 0, method, data: bytes.subarray(start, start + packed) });
  }
  return members;
}

// The pictures of the file `name` (`bytes` null for one the browser could not read): the file
// itself, or those inside it, each { name, bytes, error }; what a container gives, its nested
// containers' included, comes out of one `budget`.
export async function expandFile(module, name, bytes, depth = 0, budget = freshBudget()) {
  if (bytes === null || !isContainer(name)) return [{ name, bytes }];
  if (DISK_IMAGE.test(name)) return diskPictures(module, name, bytes, budget);
  if (depth >= DEPTH_LIMIT) return [{ name, bytes: null, error: `a container ${DEPTH_LIMIT} deep; it is not opened` }];
  let members;
  try {
    members = zipDirectory(bytes);
  } catch (error) {
    return [{ name, bytes: null, error: error.message }];
  }
  const found = [];
  for (const member of members) {
    if (budget.over !== null) break;
    if (member.name.endsWith('/') || !(PICTURE.test(member.name) || isContainer(member.name))) continue;
    const shown = `${name}:${member.name.replaceAll('\\', '/')}`;
    if (!charge(budget, 1, 0)) {
      found.push({ name: shown, bytes: null, error: budget.over });
      break;
    }
    const refused = refusal(member.name);
    if (refused) { found.push({ name: shown, bytes: null, error: refused }); continue; }
    if (member.encrypted) { found.push({ name: shown, bytes: null, error: 'encrypted; it is not read' }); continue; }
    if (member.method !== 0 && member.method !== 8) {
      found.push({ name: shown, bytes: null, error: `packed by method ${member.method}, which the page does not unpack` });
      continue;
    }
    let contents;
    try {
      const limit = Math.min(MEMBER_LIMIT, Math.max(budget.bytes, 0));
      const tooMuch = limit < MEMBER_LIMIT ? archiveRefusal() : `unpacks to more than ${MEMBER_LIMIT >> 20} MiB (a zip bomb?)`;
      contents = member.method === 0 ? member.data : await inflate(member.data, limit, tooMuch);
    } catch (error) {
      if (error.message === archiveRefusal()) budget.over = error.message;
      found.push({ name: shown, bytes: null, error: error.message });
      continue;
    }
    if (!charge(budget, 0, contents.length)) {
      found.push({ name: shown, bytes: null, error: budget.over });
      break;
    }
    found.push(...(PICTURE.test(member.name) ? [{ name: shown, bytes: contents }] : await expandFile(module, shown, contents, depth + 1, budget)));
  }
  return found.length > 0 ? found : [{ name, bytes: null, error: 'no MGE pictures in it' }];
}
