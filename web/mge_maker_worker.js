// mge_maker_worker.js — the page's MGE maker at work, off the page's thread: each picture handed over
// is made into an MGE file by mge-maker.wasm (mgewrite --from's own making), in a fresh instance.

let compiled = null;  // the module, compiled at this worker's first making

// A server that does not call .wasm application/wasm gets the module compiled from its bytes.
async function compile() {
  try {
    return await WebAssembly.compileStreaming(fetch('mge-maker.wasm'));
  } catch {
    return WebAssembly.compile(await (await fetch('mge-maker.wasm')).arrayBuffer());
  }
}

// The C string at `pointer` of `memory`.
function cString(memory, pointer) {
  const all = new Uint8Array(memory.buffer);
  let end = pointer;
  while (all[end] !== 0) end++;
  return new TextDecoder().decode(all.subarray(pointer, end));
}

// { rgba, width, height, monitor, dither, fit, colours, forTandy, name } in, { bytes } or { error } out.
function make({ rgba, width, height, monitor, dither, fit, colours, forTandy, name }, exports) {
  const nameBytes = new TextEncoder().encode(name);
  const pixels = exports.picvue_maker_room(rgba.length);
  const nameRoom = exports.picvue_maker_room(Math.max(1, nameBytes.length));
  if (pixels === 0 || nameRoom === 0) return { error: `not enough memory for a picture of ${width} × ${height}` };
  new Uint8Array(exports.memory.buffer, pixels, rgba.length).set(rgba);
  new Uint8Array(exports.memory.buffer, nameRoom, nameBytes.length).set(nameBytes);
  const made = exports.picvue_make_mge(pixels, width, height, monitor, dither, fit, colours, forTandy ? 1 : 0, nameRoom,
    nameBytes.length);
  // { bytes pointer, length, error pointer }, read after the making (which may have grown the memory).
  const [bytes, length, error] = new Uint32Array(exports.memory.buffer, made, 3);
  if (error !== 0) return { error: cString(exports.memory, error) };
  return { bytes: new Uint8Array(exports.memory.buffer, bytes, length).slice() };
}

self.onmessage = async ({ data }) => {
  let reply;
  try {
    compiled ??= await compile();
    const { exports } = await WebAssembly.instantiate(compiled, {});
    exports._initialize();
    reply = make(data, exports);
  } catch (error) {
    // A trap (out of memory inside the making) or no module to be had.
    reply = { error: error instanceof WebAssembly.RuntimeError ? `not enough memory for a picture of ${data.width} × ${data.height}`
      : `the maker could not be loaded (${error.message})` };
  }
  if (reply.bytes) self.postMessage(reply, [reply.bytes.buffer]);
  else self.postMessage(reply);
};
