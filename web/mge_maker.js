// mge_maker.js — the page's "make an MGE" box: a PNG, JPEG or GIF chosen or dropped, decoded by the
// browser, made into an MGE file by mgewrite --from's own making (mge-maker.wasm, in a worker) for
// the screen, monitor, dither, fit and colours chosen, shown as an opened picture and downloaded.

import { shownName } from './shown_name.js';

const $ = (id) => document.getElementById(id);

// The choices as the maker module numbers them.
const MONITOR = { rgb: 0, composite: 1 };
const DITHER = { none: 0, ordered: 1, diffusion: 2 };
const FIT = { contain: 0, cover: 1, stretch: 2 };

const maker = {
  file: null,     // the picture chosen: { name, image } (image: the browser's ImageData), or null
  made: null,     // the last file made: { name, bytes }
  worker: null,   // the worker at work, or null
  choice: 0,      // counts the pictures chosen: only the latest is made
  count: 0,       // makings finished, for whoever waits on one (document.body.dataset.made)
  onMade: null,   // called with { name, bytes } for every file made
};

// The picture's pixels exactly as its file holds them: no colour profile applied, alpha not
// premultiplied.
async function decodePicture(file) {
  const bitmap = await createImageBitmap(file, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const context = canvas.getContext('2d', { willReadFrequently: true, colorSpace: 'srgb' });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return context.getImageData(0, 0, canvas.width, canvas.height);
}

// Why a picture the browser decodes is still not taken, as mgewrite --from does not take it: a GIF
// of more than one frame (where the browser can count them); null when it is taken.
async function refusal(file) {
  if (typeof ImageDecoder === 'undefined') return null;
  try {
    const signature = new TextDecoder('latin1').decode(await file.slice(0, 4).arrayBuffer());
    if (signature !== 'GIF8') return null;
    const decoder = new ImageDecoder({ data: file.stream(), type: 'image/gif' });
    await decoder.completed;
    const frames = decoder.tracks.selectedTrack?.frameCount ?? 1;
    decoder.close();
    return frames > 1 ? 'an animated GIF (more than one frame): give one still picture' : null;
  } catch {
    return null;  // the decoding below tells what is wrong with it
  }
}

// A DOS name for the made file: the picture's name in at most 8 letters and digits, .MGE.
function dosName(name) {
  const stem = name.replace(/\.[^.]*$/, '').toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 8);
  return `${stem || 'PICTURE'}.MGE`;
}

function finish(text, kind) {
  $('make-status').textContent = text;
  $('make-download').disabled = maker.made === null;
  document.body.dataset.made = `${++maker.count}:${kind}`;
}

// Makes the chosen picture with the choices as they stand; a making started while another is at
// work ends that one.
function make() {
  if (!maker.file) return;
  maker.worker?.terminate();
  const worker = new Worker('mge_maker_worker.js');
  maker.worker = worker;
  const { name, image } = maker.file;
  const choices = {
    monitor: MONITOR[$('make-monitor').value], dither: DITHER[$('make-dither').value], fit: FIT[$('make-fit').value],
    colours: Math.min(16, Math.max(1, Math.round(Number($('make-colours').value)) || 16)),
    forTandy: $('make-for').value === 'tandy',
  };
  $('make-status').textContent = `making ${shownName(name)}…`;
  $('make-download').disabled = true;  // until this making is done
  worker.onmessage = ({ data }) => {
    worker.terminate();
    if (maker.worker !== worker) return;
    maker.worker = null;
    if (data.error) {
      maker.made = null;
      finish(`${shownName(name)}: ${data.error}`, 'error');
      return;
    }
    maker.made = { name: dosName(name), bytes: data.bytes };
    maker.onMade?.(maker.made);
    finish(`made ${maker.made.name} of ${shownName(name)} (${image.width} × ${image.height}): ${data.bytes.length} bytes`, 'made');
  };
  worker.onerror = (event) => {
    if (maker.worker !== worker) return;
    maker.worker = null;
    maker.made = null;
    finish(`${shownName(name)}: the maker could not be loaded (${event.message})`, 'error');
  };
  const rgba = new Uint8Array(image.data.buffer);
  worker.postMessage({ rgba, width: image.width, height: image.height, name, ...choices });
}

// Takes the first of `files` as the picture to make.
async function choose(files) {
  const file = files[0];
  if (!file) return;
  const choice = ++maker.choice;
  maker.file = null;
  maker.made = null;
  $('make-status').textContent = `reading ${shownName(file.name)}…`;
  let image = null;
  let why = await refusal(file);
  if (why === null) {
    try {
      image = await decodePicture(file);
    } catch {
      why = 'not a picture the browser can decode (PNG, JPEG, GIF)';
    }
  }
  if (choice !== maker.choice) return;
  if (why !== null) {
    maker.worker?.terminate();
    maker.worker = null;
    finish(`${shownName(file.name)}: ${why}`, 'error');
    return;
  }
  maker.file = { name: file.name, image };
  make();
}

function download() {
  if (!maker.made) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([maker.made.bytes], { type: 'image/x-mge' }));
  link.download = maker.made.name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// Sets the box up; `onMade` is called with { name, bytes } for each file made. The box stays
// hidden when the page was built without its maker module.
export async function setUpMaker(onMade) {
  maker.onMade = onMade;
  const there = await fetch('mge-maker.wasm', { method: 'HEAD' }).then((reply) => reply.ok, () => false);
  $('maker-box').hidden = !there;
  $('make-from').addEventListener('change', (event) => choose(event.target.files));
  for (const id of ['make-for', 'make-monitor', 'make-dither', 'make-fit', 'make-colours']) $(id).addEventListener('change', make);
  $('make-download').addEventListener('click', download);
  // A picture dropped on the box is made; dropped anywhere else, files are opened as pictures.
  const zone = $('maker-box');
  zone.addEventListener('dragover', (event) => { event.preventDefault(); event.stopPropagation(); zone.classList.add('dropping'); });
  zone.addEventListener('dragleave', () => zone.classList.remove('dropping'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    event.stopPropagation();
    zone.classList.remove('dropping');
    choose(event.dataTransfer.files);
  });
}
