// Field-report photos in the page: the photo store (IndexedDB "tarumesa-foto", which the desktop
// shell mirrors into the project file) with a cache of the pictures already read, and the reading
// of a chosen image file, shrunk on a canvas before it is stored (core/report/cover.js `imgFile`).
//
// A store that cannot be opened makes reads yield nothing; writes report their failure to the
// caller, which tells the user. Pictures are never removed here: a deleted report or photo comes
// back with its picture through undo or an older version, and exports take only the pictures the
// project refers to.

import { photoStore } from '../versions/idb.js';
import { isPicture } from '../core/versions/backup.js';
import { imgFile, IMG_BAD } from '../core/report/cover.js';
import { imgEnv } from '../report/img-env.js';

const store = photoStore();
const cache = new Map();
const tried = new Set();
let loading = null;

/** The picture of a photo when it is in the cache, else null. */
export const fotoOf = (id) => cache.get(id) || null;

/** Reads a photo from the store (the cache first); null when it is missing or unreadable. */
export async function getFoto(id) {
  if (cache.has(id)) return cache.get(id);
  try {
    const pic = await store.get(id);
    if (!isPicture(pic)) return null;
    cache.set(id, pic);
    return pic;
  } catch {
    return null;
  }
}

/** Stores a photo; rejects with the store's failure. */
export async function putFoto(id, pic) {
  await store.put(id, pic);
  cache.set(id, pic);
  tried.delete(id);
}

/**
 * Loads every photo of `ids` that is not in the cache yet (each tried once while the page lives)
 * and calls `done` when at least one arrived. One load at a time: a call during a load gets that
 * load's promise.
 */
export function ensureFotos(ids, done) {
  if (loading) return loading;
  const need = [...ids].filter((id) => !cache.has(id) && !tried.has(id));
  if (!need.length) return Promise.resolve(false);
  loading = (async () => {
    let got = false;
    for (const id of need) {
      tried.add(id);
      if (await getFoto(id)) got = true;
    }
    return got;
  })().finally(() => {
    loading = null;
  });
  return loading.then((got) => {
    if (got && done) done();
    return got;
  });
}

/** Longest side of a progress photo, in pixels. */
export const FOTO_SIDE = 1000;

/**
 * An image file as the picture to store: drawn on white, shrunk and encoded as JPEG the way the
 * cover's pictures are. Rejects with the Indonesian message when the file is no readable image.
 */
export async function readFoto(file) {
  const pic = await imgFile(file, FOTO_SIDE, () => {}, imgEnv);
  if (!isPicture(pic)) throw new Error(IMG_BAD);
  return pic;
}
