// dragwise computation (being written).
