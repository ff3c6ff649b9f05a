// picvue.js — the page: MGE pictures opened or dropped, shown by the viewer's own core (picvue.wasm)
// in the Tandy look or the native look, with the picture's facts beside them.

import { expandFile } from './containers.js';
import { setUpMaker } from './mge_maker.js';
import { shownName } from './shown_name.js';

// ---- the module -------------------------------------------------------------------------------

// Thrown by the module's `picvue_end` (the program's end), unwinding every frame of the run.
class ProgramEnd {
  constructor(code) { this.code = code; }
}

const imports = {
  env: { picvue_end: (code) => { throw new ProgramEnd(code); }, picvue_now_ms: () => performance.now() },
};
// A server that does not call .wasm application/wasm gets the module compiled from its bytes.
async function instantiate() {
  try {
    return (await WebAssembly.instantiateStreaming(fetch('picvue.wasm'), imports)).instance;
  } catch {
    return (await WebAssembly.instantiate(await (await fetch('picvue.wasm')).arrayBuffer(), imports)).instance;
  }
}
const core = (await instantiate()).exports;

function bytesAt(pointer, length) {
  return new Uint8Array(core.memory.buffer, pointer, length);
}

function cString(pointer) {
  const all = new Uint8Array(core.memory.buffer);
  let end = pointer;
  while (all[end] !== 0) end++;
  return String.fromCharCode(...all.subarray(pointer, end));
}

// Runs one of the module's runs to its end and returns its exit code. A run always ends by
// throwing ProgramEnd; the stack pointer is put back as it was, so the module stays usable
// whatever happened inside it.
function run(name, ...args) {
  const stack = core.__stack_pointer.value;
  try {
    core[name](...args);
  } catch (thrown) {
    if (!(thrown instanceof ProgramEnd)) throw thrown;
    return thrown.code;
  } finally {
    core.__stack_pointer.value = stack;
  }
  throw new Error(`${name} returned without ending`);
}

function rgbaCopy(pointer, width, height) {
  return new ImageData(new Uint8ClampedArray(bytesAt(pointer, width * height * 4)), width, height);
}

// A byte string as text: printable ASCII as it stands, other bytes as \xNN.
function byteText(bytes) {
  let text = '';
  for (const b of bytes) text += b >= 0x20 && b < 0x7f ? String.fromCharCode(b) : '\\x' + b.toString(16).padStart(2, '0').toUpperCase();
  return text;
}

// The console's lines since the run began ("\n" ends each), without the bell.
function consoleText() {
  const written = Array.from(bytesAt(core.picvue_console_text(), core.picvue_console_length())).filter((b) => b !== 7);
  const lines = [[]];
  for (const b of written) b === 10 ? lines.push([]) : lines.at(-1).push(b);
  if (lines.at(-1).length === 0) lines.pop();
  return lines.map(byteText).join('\n');
}

// The screens the module keeps: the viewer's at its key wait, and the machine as a run left it.
const KEY_WAIT_SCREEN = 0;
const FINAL_SCREEN = 1;

function screenImage(which) {
  const pointer = core.picvue_screen_rgba(which);
  return pointer === 0 ? null : rgbaCopy(pointer, core.picvue_screen_width(which), core.picvue_screen_height(which));
}

// Runs a picvue-script script: its exit status (0 ran, 1 an operation failed, 2 a line refused,
// 3 stopped: a run that holds the page longer than 5 seconds is stopped as Esc stops it),
// what it wrote (print lines and its error line), its final screen (null in a text mode) and the
// colour number in each of that screen's palette registers.
export function runScript(text) {
  const bytes = new TextEncoder().encode(text);
  if (bytes.length > core.picvue_script_capacity()) {
    return { status: 2, console: `the script is longer than ${core.picvue_script_capacity()} bytes`, image: null, registers: [] };
  }
  bytesAt(core.picvue_script_buffer(), bytes.length).set(bytes);
  const status = run('picvue_run_script', bytes.length);
  const image = screenImage(FINAL_SCREEN);
  const registers = [];
  if (image) for (let k = 0; k < 16; k++) registers.push(core.picvue_screen_register(k));
  return { status, console: consoleText(), image, registers };
}

// The monitor of the native look: the one the palette type names, the RGB one, a composite one.
export const MONITORS = { auto: 0, rgb: 1, composite: 2 };

// Everything the page shows of one file: its facts, the viewer's run and the native look on
// `monitor` (a MONITORS value). `bytes` is null for a file the browser could not read.
export function viewPicture(bytes, monitor = MONITORS.auto) {
  const size = bytes === null ? 0 : bytes.length;
  const room = core.picvue_file_buffer(size);
  const readable = bytes !== null && (room !== 0 || size === 0);
  if (readable && size > 0) bytesAt(room, size).set(bytes);
  core.picvue_serve(readable ? size : 0, readable ? 1 : 0);

  const result = { size, foreign: null, failure: null, facts: null, tandy: null, native: null };
  const foreign = core.picvue_foreign_format();
  if (foreign !== 0) result.foreign = `not an MGE picture (${cString(foreign)})`;
  run('picvue_read_facts');
  if (core.picvue_failure_number() !== 0) {
    result.failure = { number: core.picvue_failure_number(), text: cString(core.picvue_failure_text()) };
  } else {
    const palette = [];
    for (let k = 0; k < 16; k++) palette.push(core.picvue_palette_byte(k));
    result.facts = {
      paletteType: core.picvue_palette_type(),
      compression: core.picvue_compression(),
      title: Array.from(bytesAt(core.picvue_title(), core.picvue_title_length())),
      titleTerminated: core.picvue_title_terminated() !== 0,
      palette,
    };
  }

  run('picvue_run_viewer');
  const tandy = { console: consoleText(), image: screenImage(KEY_WAIT_SCREEN), registers: [] };
  if (tandy.image) for (let k = 0; k < 16; k++) tandy.registers.push(core.picvue_screen_register(k));
  result.tandy = tandy;

  run('picvue_run_native', monitor);
  if (core.picvue_failure_number() === 0) {
    const colours = [];
    for (let k = 0; k < 16; k++) colours.push(core.picvue_native_colour(k));
    result.native = { image: rgbaCopy(core.picvue_native_rgba(), 320, 200), colours };
  }
  return result;
}

// ---- the page ---------------------------------------------------------------------------------

const cssColour = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;

const page = {
  pictures: [],     // { name, result }
  index: -1,
  look: 'tandy',    // 'tandy' or 'native'
  script: null,     // the last script's result while it is on show, else null
  monitor: 'auto',  // the native look's monitor, a MONITORS key
  wholeScale: false,
  selection: 0,     // counts the selections of files: only the latest is shown
};

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d');

async function readFile(file) {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch {
    return null;
  }
}

// Reads and shows the files of one selection; a selection made while an earlier one is still
// being read wins, however long the earlier one takes.
async function openFiles(fileList) {
  const files = Array.from(fileList);
  if (files.length === 0) return;
  const selection = ++page.selection;
  const opened = [];
  for (const file of files) {
    const bytes = await readFile(file);
    if (selection !== page.selection) return;
    // A floppy image or a zip stands for the pictures in it.
    for (const item of await expandFile({ core, bytesAt, cString }, file.name, bytes)) {
      if (selection !== page.selection) return;
      // Viewed when first shown: an archive of thousands of pictures opens at once.
      opened.push({ name: item.name, bytes: item.bytes, error: item.error ?? null, result: null });
    }
  }
  page.pictures = opened;
  page.index = 0;
  page.script = null;
  show();
}

// What is on show: the script's final screen, or the current picture in the chosen look.
function currentView() {
  if (page.script) {
    const { status, console, image } = page.script;
    const ending = ['every line ran', 'an operation failed', 'a line was refused', 'stopped after 5 seconds'][status] ?? `exit status ${status}`;
    return { image, text: [console, `(script: ${ending})`].filter((t) => t).join('\n'), name: 'script', ready: 'script' };
  }
  const picture = page.pictures[page.index];
  if (!picture) return null;
  picture.result ??= viewPicture(picture.bytes, MONITORS[page.monitor]);
  const { result } = picture;
  const lines = [];
  if (picture.error) {
    lines.push(picture.error);  // a picture inside a container that cannot be taken out
  } else if (result.foreign) {
    // Plainly no picture (text, a PNG...): named as what it is, and nothing drawn of its bytes.
    return { image: null, text: result.foreign, name: picture.name, ready: `${page.index}:${page.look}` };
  } else {
    if (page.look === 'tandy' && result.tandy.console) lines.push(result.tandy.console);
    if (result.failure) lines.push(`error number ${result.failure.number}: ${result.failure.text}`);
  }
  const image = page.look === 'tandy' ? result.tandy.image : result.native?.image ?? null;
  return { image, text: lines.join('\n'), name: `${picture.name.replace(/\.[^.]*$/, '')}-${page.look}`, ready: `${page.index}:${page.look}` };
}

// The canvas's place on the screen: 4:3, as large as fits, or the largest whole number of device
// pixels for each of its 200 rows (the width then 4:3 of that height).
function fitCanvas() {
  const stage = $('stage');
  const width = stage.clientWidth;
  const height = stage.clientHeight;
  let cssWidth = Math.min(width, (height * 4) / 3);
  if (page.wholeScale) {
    const ratio = window.devicePixelRatio || 1;
    const rows = Math.max(1, Math.floor(Math.min(height * ratio, ((width * ratio) * 3) / 4) / 200));
    cssWidth = (rows * 200 * 4) / 3 / ratio;
  }
  canvas.style.width = `${cssWidth}px`;
  canvas.style.height = `${(cssWidth * 3) / 4}px`;
}

function show() {
  const view = currentView();
  document.body.dataset.ready = '';
  // The look buttons tell the look of what is shown: none while a script's screen is.
  for (const button of document.querySelectorAll('[name=look]')) button.checked = !page.script && button.value === page.look;
  $('previous').disabled = page.index <= 0;
  $('next').disabled = page.index >= page.pictures.length - 1;
  $('download').disabled = view?.image == null;
  if (!view) {
    // Nothing to show (a look chosen after a script, with no picture opened): the page as it starts.
    canvas.hidden = true;
    $('empty').hidden = false;
    $('message').hidden = true;
    showPanel('—', null, []);
    document.title = 'picvue — MGE pictures in the browser';
    return;
  }
  $('empty').hidden = true;
  canvas.hidden = view.image === null;
  if (view.image) {
    canvas.width = view.image.width;
    canvas.height = view.image.height;
    context.putImageData(view.image, 0, 0);
    fitCanvas();
  }
  $('message').textContent = view.text;
  $('message').hidden = view.text === '';
  // The side panel tells what is shown: the script's screen, or the picture.
  if (page.script) {
    showPanel('picvue-script: its final screen', null, page.script.registers);
    document.title = 'picvue-script — picvue';
  } else {
    const picture = page.pictures[page.index];
    showPanel(`${shownName(picture.name)} (${page.index + 1} of ${page.pictures.length})`, picture.result, picture.result.tandy.registers);
    document.title = `${shownName(picture.name)} — picvue`;
  }
  document.body.dataset.ready = view.ready;
}

// The side panel: what is shown (`name`), the picture's facts (`result`, null for none) and the
// colour number in each palette register of the screen shown.
function showPanel(name, result, registers) {
  $('name').textContent = name;
  const facts = result?.facts ?? null;
  $('title').textContent = facts === null ? '—' : facts.compression !== 0 ? '(not read: not a standard compressed picture)'
    : facts.title.length === 0 ? '(empty)' : byteText(facts.title);
  $('palette-type').textContent = facts === null ? '—'
    : `${facts.paletteType} (${facts.paletteType === 0 ? 'RGB monitor' : 'composite'})`;
  $('compression').textContent = facts === null ? '—' : `${facts.compression}${facts.compression === 0 ? ' (standard compressed)' : ''}`;
  const body = $('registers');
  body.textContent = '';
  for (let k = 0; k < 16; k++) {
    const row = body.insertRow();
    row.insertCell().textContent = k;
    row.insertCell().textContent = facts === null ? '—' : facts.palette[k].toString(16).padStart(2, '0').toUpperCase();
    const colour = registers[k];
    swatchCell(row, colour === undefined ? null : core.picvue_tandy_colour(colour), ` ${colour}`);
    const native = result?.native?.colours[k];
    swatchCell(row, native ?? null, '');
  }
}

// A table cell with a swatch of `rgb` (0xRRGGBB) and `text`, or a dash for no colour.
function swatchCell(row, rgb, text) {
  const cell = row.insertCell();
  if (rgb === null) {
    cell.textContent = '—';
    return;
  }
  const swatch = document.createElement('span');
  swatch.className = 'swatch';
  swatch.style.background = cssColour(rgb);
  swatch.title = cssColour(rgb);
  cell.append(swatch, text);
}

function step(by) {
  const next = page.index + by;
  if (next < 0 || next >= page.pictures.length) return;
  page.index = next;
  page.script = null;
  show();
}

function setLook(look) {
  page.look = look;
  page.script = null;
  show();
}

// pHYs with one pixel a unit across and down, its CRC included: square pixels, said in the file.
const SQUARE_PIXELS_CHUNK = new Uint8Array([0, 0, 0, 9, 0x70, 0x48, 0x59, 0x73, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x4F, 0x25, 0xC4, 0xD6]);

// The browser's PNG with SQUARE_PIXELS_CHUNK after its header chunk (signature 8 bytes, IHDR 25),
// unless it carries a pHYs of its own.
async function withSquarePixels(blob) {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const types = new TextDecoder('latin1').decode(bytes);
  if (types.includes('pHYs')) return blob;
  return new Blob([bytes.subarray(0, 33), SQUARE_PIXELS_CHUNK, bytes.subarray(33)], { type: 'image/png' });
}

// The current view as a PNG of exactly 4:3, each pixel repeated by its shape on a 4:3 screen (5
// across and 3 x width / 160 down: 800 x 600 for the Tandy look, 1600 x 1200 for the native
// look), no colour added, pHYs 1:1.
function download() {
  const view = currentView();
  if (!view?.image) return;
  const { image } = view;
  const source = document.createElement('canvas');
  source.width = image.width;
  source.height = image.height;
  source.getContext('2d').putImageData(image, 0, 0);
  const target = document.createElement('canvas');
  target.width = image.width * 5;
  target.height = (image.height * 3 * image.width) / 160;
  const drawing = target.getContext('2d');
  drawing.imageSmoothingEnabled = false;
  drawing.drawImage(source, 0, 0, target.width, target.height);
  target.toBlob(async (made) => {
    const blob = await withSquarePixels(made);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = `${view.name}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }, 'image/png');
}

function setMonitor(monitor) {
  page.monitor = monitor;
  for (const picture of page.pictures) picture.result = null;  // viewed again when shown
  show();
}

// A file the maker made, shown as an opened picture: after the opened ones, in place of the one it
// made before.
let madePicture = null;
function showMade({ name, bytes }) {
  const picture = { name, bytes, error: null, result: viewPicture(bytes, MONITORS[page.monitor]) };
  const at = page.pictures.indexOf(madePicture);
  if (at >= 0) page.pictures[at] = picture;
  else page.pictures.push(picture);
  madePicture = picture;
  page.index = page.pictures.indexOf(picture);
  page.script = null;
  show();
}

function runScriptBox() {
  page.script = runScript($('script').value);
  show();
}

async function loadExample(name) {
  if (!name) return;
  const reply = await fetch(`examples/${name}`);
  if (reply.ok) $('script').value = await reply.text();
}

$('open').addEventListener('change', (event) => openFiles(event.target.files));
$('previous').addEventListener('click', () => step(-1));
$('next').addEventListener('click', () => step(1));
$('download').addEventListener('click', download);
$('whole').addEventListener('change', (event) => { page.wholeScale = event.target.checked; fitCanvas(); });
for (const button of document.querySelectorAll('[name=look]')) button.addEventListener('change', () => setLook(button.value));
$('run-script').addEventListener('click', runScriptBox);
$('monitor').addEventListener('change', (event) => setMonitor(event.target.value));
$('message').addEventListener('click', () => { $('message').hidden = true; });
$('example').addEventListener('change', (event) => loadExample(event.target.value));
window.addEventListener('resize', fitCanvas);
document.addEventListener('dragover', (event) => { event.preventDefault(); document.body.classList.add('dropping'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dropping');
  openFiles(event.dataTransfer.files);
});
document.addEventListener('keydown', (event) => {
  const target = event.target;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return;
  if (target instanceof HTMLInputElement && !['file', 'checkbox', 'radio'].includes(target.type)) return;
  if (event.key === 'ArrowRight' || event.key === 'PageDown' || event.key === 'n') step(1);
  else if (event.key === 'ArrowLeft' || event.key === 'PageUp' || event.key === 'p') step(-1);
  else if (event.key === 'l') setLook(page.look === 'tandy' ? 'native' : 'tandy');
  else return;
  event.preventDefault();
});
setUpMaker(showMade);
document.body.dataset.loaded = 'yes';
