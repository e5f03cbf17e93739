// Points, vectors and 4x4 transforms.
#pragma once
