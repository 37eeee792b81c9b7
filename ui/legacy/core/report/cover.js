// The cover: colour themes, layouts, its size on the chosen paper, and the loading of the
// project photo and the logo.

/** Colour themes: key -> main colour, accent colour, label. */
export const CVT = {
  biru: { c: '#1f3a5f', a: '#c9a227', l: 'Biru tua' },
  hijau: { c: '#1e5b3a', a: '#c9a227', l: 'Hijau' },
  marun: { c: '#6d1a2a', a: '#d4a84b', l: 'Marun' },
  hitam: { c: '#23272e', a: '#d4a84b', l: 'Hitam' },
};

/** Cover layouts: key -> label. */
export const CVL = {
  klasik: 'Klasik (bingkai ganda)',
  modern: 'Modern (foto penuh)',
  minimalis: 'Minimalis',
  formal: 'Formal instansi',
};

/** The theme in force (the stored one when known, else "biru"). */
export const themeOf = (set = {}) => CVT[Object.hasOwn(CVT, set.cvt) ? set.cvt : 'biru'];

/** The layout key: the one asked for, else the stored one, else "klasik". */
export function layoutOf(set = {}, asked) {
  if (Object.hasOwn(CVL, asked)) return asked;
  return Object.hasOwn(CVL, set.cvl) ? set.cvl : 'klasik';
}

/**
 * The cover's height in units of 1/210 of the paper width (always portrait), and how much
 * taller than on A4 that is; the difference goes to the photo.
 */
export function coverUnits(paperW, paperH) {
  const h = (paperH * 210) / paperW;
  return { h, extra: h - 297 };
}

// Raster images only; an image kept in the record goes into markup as an image source and must
// not be able to point anywhere else.
const IMG_URL = /^data:image\/(?:jpeg|jpg|png|gif|webp|bmp);base64,[A-Za-z0-9+/]+={0,2}$/;

/** The data URL when it is an image the cover may show, else "". */
export const safeImg = (url) => (typeof url === 'string' && IMG_URL.test(url) ? url : '');

/** Longest side of the project photo and of the logo, in pixels. */
export const IMG_MAX = { foto: 1600, logo: 500 };

/** The length an encoded image should stay under. */
export const IMG_LIMIT = 230000;

export const IMG_BAD = 'File gambar tidak bisa dibaca. Gunakan JPG atau PNG.';

/**
 * Reads an image file and shrinks it to a JPEG data URL: scale k = min(1, max / longer side);
 * up to six tries, each drawn at k (at least 1 × 1 pixel) and encoded with quality 0.85, stop
 * once shorter than the limit, else k × 0.8; the last try is kept even when still longer.
 * `env` does the browser's part: read(file) → data URL, decode(url) → image {width, height},
 * encode(image, width, height, quality) → JPEG data URL. `cb` gets the data URL; a file that is
 * not a readable image rejects with the user's message and `cb` is not called.
 */
export async function imgFile(file, max, cb, env) {
  let url;
  let img;
  try {
    url = await env.read(file);
    if (typeof url !== 'string' || !url.startsWith('data:image/')) throw new Error(IMG_BAD);
    img = await env.decode(url);
    if (!img || !(img.width > 0) || !(img.height > 0)) throw new Error(IMG_BAD);
  } catch {
    throw new Error(IMG_BAD);
  }
  let k = Math.min(1, max / Math.max(img.width, img.height));
  let out = '';
  for (let i = 0; i < 6; i++) {
    const w = Math.max(1, Math.round(img.width * k));
    const h = Math.max(1, Math.round(img.height * k));
    out = await env.encode(img, w, h, 0.85);
    if (out.length < IMG_LIMIT) break;
    k *= 0.8;
  }
  if (!safeImg(out)) throw new Error(IMG_BAD);
  cb(out);
  return out;
}
