BEGIN
  /* With serial-number control an order may not be changed after the goods
     were received: a product added then would have no serial number. */
  IF (NEW.RASTREASERIE = 'S') THEN
    NEW.ALTERAPEDIDOCOMLAUDO = 'N';
END
