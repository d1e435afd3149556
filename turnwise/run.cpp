// turnwise computation (being written).
